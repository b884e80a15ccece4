pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import VeltoHome.Core

// One top button of the search row. Outside edit mode it is also a long-press drag source that
// carries its "top:" id to the bars.
AbstractButton {
    id: topButton
    required property HomeScreenState state
    required property string name
    property TopActions tools: TopActions { state: topButton.state }
    readonly property string label: tools.topLabel(name, tools.revision)
    readonly property bool dragging: proxy.Drag.active

    implicitWidth: visible ? 40 : 0
    implicitHeight: 40
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    opacity: dragging ? 0.35 : 1

    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.onPressAction: topButton.tools.useTop(topButton.name)

    ToolTip.visible: hovered && !dragArea.armed
    ToolTip.delay: 300
    ToolTip.text: label

    background: Rectangle {
        radius: width / 2
        color: "white"
        opacity: dragArea.pressed ? 0.16 : (topButton.hovered ? 0.08 : 0)
    }
    contentItem: Item {
        TopGlyph {
            anchors.centerIn: parent
            tools: topButton.tools
            button: topButton.name
            size: 24
        }
    }

    // The drag picture: the glyph at 40, made when the long press arms the drag.
    Loader {
        active: dragArea.armed
        x: -100000
        sourceComponent: TopGlyph {
            tools: topButton.tools
            button: topButton.name
            size: 40
            Component.onCompleted: grabToImage(function (result) {
                proxy.Drag.imageSource = result.url
            })
        }
    }

    Item {
        id: proxy
        width: 1
        height: 1
        Drag.dragType: Drag.Automatic
        Drag.supportedActions: Qt.MoveAction | Qt.CopyAction
        Drag.mimeData: ({ "text/plain": topButton.tools.topId(topButton.name) })
        Drag.hotSpot: Qt.point(20, 20)
        Drag.active: dragArea.drag.active
        Drag.onDragStarted: {
            dragArea.inDrag = true
            topButton.state.dragging = true
        }
        Drag.onDragFinished: {
            disarmLater.start()
            proxy.x = 0
            proxy.y = 0
            topButton.state.dragging = false
        }
    }

    // Disarms once the drag's own handling has returned (see inDrag).
    Timer {
        id: disarmLater
        interval: 0
        onTriggered: dragArea.disarm()
    }

    MouseArea {
        id: dragArea
        property bool armed: false
        // From the drag's start until after its end: the platform's drag takes the pointer (the
        // area sees a cancel) while the area's own move handling still runs below it and reads
        // its drag target when the drag returns, so the target stays until then.
        property bool inDrag: false
        function disarm() {
            inDrag = false
            armed = false
        }
        anchors.fill: parent
        pressAndHoldInterval: 500
        drag.target: armed ? proxy : null
        drag.threshold: 4
        onPressed: armed = false
        onClicked: if (!armed) topButton.tools.useTop(topButton.name)
        onPressAndHold: armed = !topButton.tools.editing
        onReleased: if (!drag.active && !inDrag) armed = false
        onCanceled: if (!inDrag) armed = false
    }

    // The context menu: the bars the button can join, from the keyboard or a right click.
    ContextMenuTrigger {
        id: menuTrigger
        onRequested: menuTrigger.openMenu(rows => rows.showTopButton(topButton.tools.topId(topButton.name)))
    }
}
