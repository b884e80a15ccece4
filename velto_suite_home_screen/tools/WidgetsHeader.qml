import QtQuick
import QtQuick.Layouts
import Velto.Ui
import VeltoHome.Core

// The suite widgets section's title row; in edit mode also the "Show this section" switch and
// the section's pin button.
RowLayout {
    id: header
    required property HomeWidgets widgets
    required property HomeLayout layout

    spacing: 8
    Text {
        Layout.fillWidth: true
        text: "Velto Suite Widgets"
        color: "white"
        font.bold: true
        font.pixelSize: Theme.titleSmallSize
        elide: Text.ElideRight
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    Text {
        visible: header.widgets.editing
        text: "Show this section"
        color: Qt.rgba(1, 1, 1, 0.7)
        font.pixelSize: Theme.bodySmallSize
        Accessible.ignored: true
    }
    VeltoSwitch {
        objectName: "showWidgetsSwitch"
        visible: header.widgets.editing
        checked: header.widgets.showWidgets
        Accessible.name: "Show this section"
        onToggled: header.widgets.setShowWidgets(checked)
    }
    PinButton {
        visible: header.widgets.editing
        layout: header.layout
        section: "widgets"
    }
}
