import QtQuick
import Velto.Ui
import VeltoHome.Core

// A place the date can be dropped on: it takes "date" only, lights up while the date is over
// it, and moves the date there on a drop. Outside edit mode it is just its content.
Item {
    id: zone
    required property HomeClock clock
    property bool beside: true
    default property alias content: holder.data
    readonly property bool lit: drop.containsDrag && drop.accepting

    // A drop's payload: the date moves here; anything else is refused.
    function take(payload: string): bool {
        if (!clock.editing || !clock.acceptsDrop(payload))
            return false
        clock.moveDate(beside)
        return true
    }

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: Theme.withAlpha(Theme.accent, 0.18)
        visible: zone.lit
    }

    Item {
        id: holder
        anchors.fill: parent
    }

    DropArea {
        id: drop
        property bool accepting: false
        anchors.fill: parent
        enabled: zone.clock.editing
        keys: ["text/plain"]
        onEntered: function (drag) {
            accepting = zone.clock.acceptsDrop(Tiles.payloadOf(drag))
            drag.accepted = accepting
        }
        onExited: accepting = false
        onDropped: function (drag) {
            accepting = false
            if (zone.take(Tiles.payloadOf(drag)))
                drag.acceptProposedAction()
        }
    }
}
