pragma ComponentBehavior: Bound

import QtQuick
import Velto.Ui
import VeltoHome.Core

// The date; in edit mode a framed drag source that starts at once and carries "date".
Item {
    id: date
    required property HomeClock clock
    property bool beside: true
    readonly property bool dragging: dragArea.dragging

    implicitWidth: clock.editing ? box.implicitWidth : plain.implicitWidth
    // In edit mode the date takes the focus: its menu moves it as its drop zones do.
    activeFocusOnTab: clock.editing
    Accessible.role: clock.editing ? Accessible.Button : Accessible.StaticText
    Accessible.name: clock.date
    Accessible.focusable: clock.editing
    // A screen reader's press opens the same menu.
    Accessible.onPressAction: menuTrigger.openMenu(rows => rows.showDate(date.clock))

    ContextMenuTrigger {
        id: menuTrigger
        onRequested: menuTrigger.openMenu(rows => rows.showDate(date.clock))
    }

    VeltoFocusRing {
        control: date
        controlRadius: 12
    }
    implicitHeight: clock.editing ? box.implicitHeight : plain.implicitHeight

    DateText {
        id: plain
        visible: !date.clock.editing
        clock: date.clock
        beside: date.beside
    }

    Rectangle {
        id: box
        visible: date.clock.editing
        implicitWidth: boxRow.implicitWidth + 16
        implicitHeight: boxRow.implicitHeight + 12
        radius: 12
        color: "transparent"
        border.width: 1.5
        border.color: Theme.accent
        opacity: date.dragging ? 0.3 : 1

        Row {
            id: boxRow
            anchors.centerIn: parent
            spacing: 6
            Text {
                anchors.verticalCenter: parent.verticalCenter
                font.family: Theme.iconFont
                font.pixelSize: 18
                color: Theme.accent
                text: Theme.glyph("drag_handle")
            }
            DateText {
                anchors.verticalCenter: parent.verticalCenter
                clock: date.clock
                beside: date.beside
            }
        }

        DragSource {
            id: dragArea
            anchors.fill: parent
            enabled: date.clock.editing
            cursorShape: Qt.OpenHandCursor
            armsAtPress: true
            dragThreshold: 2
            payload: date.clock.dragPayload()
            picture: boxPicture
            // The box is wider than high: its picture is centred in a square as wide as it.
            pictureSize: box.width
            pictureOrigin: Qt.point(0, (box.height - box.width) / 2)
        }
    }

    // What the pointer carries: the box as it stands.
    Component {
        id: boxPicture
        Rectangle {
            width: box.width
            height: box.height
            radius: 12
            color: "transparent"
            border.width: 1.5
            border.color: Theme.accent
            Row {
                anchors.centerIn: parent
                spacing: 6
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    font.family: Theme.iconFont
                    font.pixelSize: 18
                    color: Theme.accent
                    text: Theme.glyph("drag_handle")
                }
                DateText {
                    anchors.verticalCenter: parent.verticalCenter
                    clock: date.clock
                    beside: date.beside
                }
            }
        }
    }
}
