import QtQuick
import Velto.Ui
import VeltoHome.Core

// The top of the All Apps section: its title row (with the pin button in edit mode) and, in
// edit mode, the hint about the marks.
Column {
    id: top
    required property HomeLayout layout
    signal openModes()

    spacing: 2
    SectionTitle {
        width: top.width
        layout: top.layout
        section: "apps"
        AllAppsHeader {
            layout: top.layout
            onOpenModes: top.openModes()
        }
    }
    Text {
        visible: top.layout.editing
        x: 8
        text: Tiles.editHint
        color: Qt.rgba(1, 1, 1, 0.38)
        font.pixelSize: Theme.bodySmallSize
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
