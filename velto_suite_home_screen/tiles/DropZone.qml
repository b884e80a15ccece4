import QtQuick
import Velto.Ui
import VeltoHome.Core

// One drop zone: black with a border of its colour, filled with its colour and bordered white
// while a payload it accepts is over it.
DropArea {
    id: zone
    property int kind: Home.DropZone.HideIcon
    property string glyph: ""
    property string label: ""
    property color colour: Theme.accent
    readonly property bool lit: containsDrag && accepting
    property bool accepting: false

    signal droppedPayload(string payload)

    height: 64
    keys: ["text/plain"]
    Accessible.role: Accessible.Grouping
    Accessible.name: label

    onEntered: function (drag) {
        accepting = Tiles.accepts(zone.kind, Tiles.payloadOf(drag))
        drag.accepted = accepting
    }
    onExited: accepting = false
    onDropped: function (drop) {
        const payload = Tiles.payloadOf(drop)
        accepting = false
        if (!Tiles.accepts(zone.kind, payload)) {
            drop.accepted = false
            return
        }
        drop.acceptProposedAction()
        zone.droppedPayload(payload)
    }

    Rectangle {
        id: face
        anchors.fill: parent
        radius: 16
        color: zone.lit ? zone.colour : Qt.rgba(0, 0, 0, 0.87)
        border.width: 2
        border.color: zone.lit ? "white" : zone.colour
        Behavior on color { ColorAnimation { duration: 120 } }
        Behavior on border.color { ColorAnimation { duration: 120 } }

        // The label's room comes from the zone's width alone: the row sizes itself from its
        // pieces, so it cannot also size them.
        Row {
            anchors.centerIn: parent
            spacing: 8
            Text {
                id: glyphText
                anchors.verticalCenter: parent.verticalCenter
                font.family: Theme.iconFont
                font.pixelSize: 24
                color: "white"
                text: zone.glyph
            }
            Text {
                objectName: "zoneLabel"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(0, Math.min(implicitWidth, face.width - 16 - glyphText.width - 8))
                text: zone.label
                color: "white"
                font.bold: true
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
    }
}
