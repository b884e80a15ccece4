import QtQuick
import Velto.Ui
import VeltoHome.Core

// The drop area around one bar's row. While something is dragged the bar is outlined (white
// and thicker while an item it takes is over it), a custom bar shows its "Pin right" box over
// its right third, and a label says what a drop will do. Drops and hovering go to the
// controller with the pointer's scene position and the grab offset of the dragged picture.
DropArea {
    id: target

    required property BarController controller
    required property string barId
    required property HomeTools tools

    readonly property HomeScreenState state: controller.state
    readonly property bool dragging: state ? state.dragging : false
    readonly property bool custom: barView.custom
    // An item this bar takes is over it.
    property bool accepting: false
    readonly property bool lit: accepting && containsDrag

    signal changeRequested()

    objectName: "bar:" + barId
    implicitHeight: row.implicitHeight
    keys: ["text/plain"]

    Accessible.role: Accessible.Grouping
    Accessible.name: barView.caption

    Component.onCompleted: controller.setBarKey(barId, target)

    BarView {
        id: barView
        controller: target.controller
        barId: target.barId
        available: target.width
    }

    // A drag whose source is not a picture of this window's may still carry its text in the
    // source's own Drag.mimeData.
    function payloadOf(drag) {
        return Tiles.payloadOf(drag, controller.payloadOf(drag.source))
    }
    function scenePoint(drag) {
        return target.mapToItem(null, drag.x, drag.y)
    }

    onEntered: function (drag) {
        accepting = controller.acceptsEntry(barId, payloadOf(drag))
        drag.accepted = accepting
        if (accepting)
            controller.hoverAt(barId, scenePoint(drag), controller.grabOffsetOf(drag.source))
    }
    onPositionChanged: function (drag) {
        if (accepting)
            controller.hoverAt(barId, scenePoint(drag), controller.grabOffsetOf(drag.source))
    }
    onExited: {
        accepting = false
        controller.leaveBar(barId)
    }
    onDropped: function (drop) {
        const payload = payloadOf(drop)
        accepting = false
        if (!controller.acceptsEntry(barId, payload)) {
            drop.accepted = false
            return
        }
        drop.acceptProposedAction()
        controller.drop(barId, payload, scenePoint(drop), controller.grabOffsetOf(drop.source))
    }

    BarRow {
        id: row
        width: target.width
        controller: target.controller
        barId: target.barId
        bar: barView
        tools: target.tools
        onChangeRequested: target.changeRequested()
    }

    // The outline while something is dragged.
    Rectangle {
        x: 8
        y: 2
        width: target.width - 16
        height: 52
        radius: 16
        color: "transparent"
        visible: target.dragging
        border.width: target.lit ? 2.5 : 1.5
        border.color: target.lit ? "white" : Theme.accent
        Behavior on border.width { NumberAnimation { duration: 150 } }
        Behavior on border.color { ColorAnimation { duration: 150 } }
    }

    // A custom bar's right third, where a drop pins the item to the right end.
    Rectangle {
        objectName: "pinRightBox"
        visible: target.dragging && target.custom
        x: target.width * 2 / 3
        y: 2
        width: target.width - x - 8
        height: 52
        radius: 16
        color: Theme.withAlpha(Theme.accent,
                               target.lit && target.state.hoverBar === target.barId
                               && target.state.hoverRight ? 0.55 : 0.18)
        border.width: 1.5
        border.color: Theme.accent
        Text {
            anchors.centerIn: parent
            text: "Pin right"
            color: "white"
            font.pixelSize: Theme.bodySmallSize
            font.bold: true
        }
    }

    Rectangle {
        objectName: "dropLabel"
        visible: target.lit
        anchors.centerIn: parent
        width: dropText.implicitWidth + 24
        height: dropText.implicitHeight + 12
        radius: 12
        color: Qt.rgba(0, 0, 0, 0.87)
        Text {
            id: dropText
            anchors.centerIn: parent
            text: barView.dropLabel
            color: "white"
            font.pixelSize: Theme.bodySmallSize
        }
    }
}
