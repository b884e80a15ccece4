pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velto.Ui
import VeltoHome.Core

// One top button of the search row. Outside edit mode it is also a long-press drag source that
// carries its "top:" id to the bars.
AbstractButton {
    id: topButton
    required property HomeScreenState state
    required property string name
    property TopActions tools: TopActions { state: topButton.state }
    readonly property TopButtonView view: TopButtonView { state: topButton.state; button: topButton.name }
    readonly property string label: view.label
    readonly property bool dragging: dragArea.dragging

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

    // What a drag carries under the pointer: the glyph at 40.
    Component {
        id: glyphPicture
        TopGlyph {
            tools: topButton.tools
            button: topButton.name
            size: 40
        }
    }

    DragSource {
        id: dragArea
        anchors.fill: parent
        payload: topButton.tools.topId(topButton.name)
        dragEnabled: !topButton.tools.editing
        picture: glyphPicture
        pictureSize: 40
        onTapped: topButton.tools.useTop(topButton.name)
        onDragStarted: topButton.state.dragging = true
        onDragFinished: topButton.state.dragging = false
    }

    // From the keyboard: the pointer's taps go to the drag source above, so the button's own
    // click comes only from Space; Return and Enter press it too.
    onClicked: topButton.tools.useTop(topButton.name)
    Keys.onReturnPressed: topButton.tools.useTop(topButton.name)
    Keys.onEnterPressed: topButton.tools.useTop(topButton.name)
    VeltoFocusRing {
        control: topButton
        controlRadius: topButton.width / 2
        shown: topButton.visualFocus
    }

    // The context menu: the bars the button can join, from the keyboard or a right click.
    ContextMenuTrigger {
        id: menuTrigger
        onRequested: menuTrigger.openMenu(rows => rows.showTopButton(topButton.tools.topId(topButton.name)))
    }
}
