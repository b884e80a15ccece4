import QtQuick
import Velto.Ui
import VeltoHome.Core

// The title of All Apps: "All Apps" with the current sort (a tap opens the "All Apps" sheet),
// or "N found" while searching.
Item {
    id: header
    required property HomeLayout layout
    signal openModes()

    implicitHeight: row.implicitHeight + 8
    implicitWidth: row.implicitWidth + 16
    // While searching the title is a count that changes with every keystroke: a text whose
    // name changes, which a screen reader hears as it changes; otherwise the sheet's button.
    Accessible.role: layout.searching ? Accessible.StaticText : Accessible.Button
    Accessible.name: layout.allAppsTitle
    Accessible.onPressAction: if (!layout.searching) header.openModes()

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: "white"
        opacity: !header.layout.searching && tap.pressed ? 0.12 : 0
    }
    Row {
        id: row
        anchors.verticalCenter: parent.verticalCenter
        x: 8
        spacing: 8
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: header.layout.allAppsTitle
            color: "white"
            font.pixelSize: Theme.headlineSmallSize
            font.bold: true
        }
        Rectangle {
            visible: !header.layout.searching
            anchors.verticalCenter: parent.verticalCenter
            width: 32
            height: 24
            radius: 12
            color: Theme.accent
            Text {
                anchors.centerIn: parent
                font.family: Theme.iconFont
                font.pixelSize: 24
                color: "white"
                text: Theme.glyph("keyboard_arrow_down")
            }
        }
        Text {
            visible: !header.layout.searching
            anchors.verticalCenter: parent.verticalCenter
            text: header.layout.sortCaption
            color: Qt.rgba(1, 1, 1, 0.54)
            font.pixelSize: Theme.bodySmallSize
        }
    }
    TapHandler {
        id: tap
        enabled: !header.layout.searching
        onTapped: header.openModes()
    }
}
