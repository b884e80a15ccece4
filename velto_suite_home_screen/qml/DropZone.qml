import QtQuick
import Velto.Ui
import VeltoHome.Core

// One drop zone: black with a border of its colour, filled with its colour and bordered white
// while a payload it accepts is over it.
DropArea {
    id: zone
    property int kind: Tiles.HideIcon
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

    function payloadOf(drag) {
        return drag.hasText ? drag.text : drag.getDataAsString("text/plain")
    }

    onEntered: function (drag) {
        accepting = Tiles.accepts(zone.kind, payloadOf(drag))
        drag.accepted = accepting
    }
    onExited: accepting = false
    onDropped: function (drop) {
        const payload = payloadOf(drop)
        accepting = false
        if (!Tiles.accepts(zone.kind, payload)) {
            drop.accepted = false
            return
        }
        drop.acceptProposedAction()
        zone.droppedPayload(payload)
    }

    Rectangle {
        anchors.fill: parent
        radius: 16
        color: zone.lit ? zone.colour : Qt.rgba(0, 0, 0, 0.87)
        border.width: 2
        border.color: zone.lit ? "white" : zone.colour
        Behavior on color { ColorAnimation { duration: 120 } }
        Behavior on border.color { ColorAnimation { duration: 120 } }

        Row {
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 16)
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
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, parent.width - glyphText.width - 8)
                text: zone.label
                color: "white"
                font.bold: true
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
    }
}
