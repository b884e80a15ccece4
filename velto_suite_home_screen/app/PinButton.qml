import QtQuick
import Velto.Ui
import VeltoHome.Core

// The pin toggle of a section: a filled accent pin when pinned, an outlined white one when not.
IconButton {
    id: pin
    required property HomeLayout layout
    required property string section

    HomeSectionView {
        id: view
        layout: pin.layout
        section: pin.section
    }
    readonly property bool pinned: view.pinned
    glyph: "push_pin"
    glyphSize: 20
    outlined: !pinned
    glyphColor: pinned ? Theme.accent : Qt.rgba(1, 1, 1, 0.7)
    tooltip: view.pinTooltip
    onClicked: layout.requestPin(section)
}
