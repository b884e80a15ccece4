import QtQuick
import Velto.Ui
import VeltoHome.Core

// The components of this file are built by Loaders and a grid header elsewhere, which on this
// Qt refuse components bound to their file; they reach this file's items through their ids, and
// the linter is told not to check that.
// qmllint disable unqualified

// The tap target every app, tool, suite widget and top button is drawn with: an icon square
// (optionally ringed, with a mark over its top-right corner) and a label under it.
Item {
    id: tile

    property real size: 56
    property bool faded: false
    property bool ringed: false
    property bool showLabel: true
    property string label: ""
    // The icon view, drawn inside the square and clipped to its rounded corners. A tile of which
    // there are many (an app) puts its icon into `square` itself instead: no loader per tile.
    property Component icon: null
    // What the drag picture shows: the icon view unless told otherwise.
    property Component dragIcon: icon
    // Fill of the icon square (tools use a gradient through `squareGradient`).
    property color squareColor: "transparent"
    property Gradient squareGradient: null
    // A small view over the square's top-right corner; none by default.
    property Component mark: null
    property bool longPressEnabled: false
    // A tile with a payload becomes a long-press drag source: held for 500 ms, then moved,
    // it carries the payload as text to any drop target (the drop zones, the bars).
    property string dragPayload: ""
    readonly property bool dragging: dragProxy.Drag.active

    readonly property Item square: square

    signal tapped()
    signal longPressed()
    signal dragStarted()
    signal dragFinished(bool accepted)

    implicitWidth: Math.max(size, labelText.implicitWidth) + 8
    implicitHeight: column.implicitHeight + 8
    opacity: (faded ? 0.4 : 1) * (dragging ? 0.35 : 1)

    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.onPressAction: tile.tapped()

    Rectangle {
        anchors.fill: parent
        radius: 16
        color: "white"
        opacity: tapArea.pressed ? 0.12 : (tapArea.containsMouse ? 0.06 : 0)
    }

    Column {
        id: column
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.topMargin: 4
        spacing: 4
        width: parent.width - 8

        Item {
            width: tile.size
            height: tile.size
            anchors.horizontalCenter: parent.horizontalCenter

            Rectangle {
                id: square
                anchors.fill: parent
                radius: tile.size / 4
                color: tile.squareColor
                gradient: tile.squareGradient
                border.width: tile.ringed ? 3 : 0
                border.color: Theme.accent
                clip: true

                Loader {
                    anchors.fill: parent
                    active: tile.icon !== null
                    sourceComponent: tile.icon
                }
            }

            Loader {
                sourceComponent: tile.mark
                active: tile.mark !== null
                // 6 pixels outside the square, upwards and to the right.
                x: parent.width + 6 - width
                y: -6
                z: 2
            }
        }

        Text {
            id: labelText
            visible: tile.showLabel
            width: parent.width
            text: tile.label
            color: "white"
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.pixelSize: Tiles.labelFontSize(tile.size)
        }
    }

    // The drag picture: the icon at 85% in a square of the tile size + 8, grabbed when the
    // long press arms the drag, so that the pointer carries it from the first movement.
    Loader {
        id: feedback
        active: tapArea.armed
        x: -100000
        sourceComponent: Item {
            width: tile.size + 8
            height: tile.size + 8
            Loader {
                anchors.fill: parent
                anchors.margins: 4
                opacity: 0.85
                sourceComponent: tile.dragIcon
            }
        }
        onLoaded: (item as Item).grabToImage(function (result) { dragProxy.Drag.imageSource = result.url })
    }

    Item {
        id: dragProxy
        width: 1
        height: 1
        Drag.dragType: Drag.Automatic
        Drag.supportedActions: Qt.MoveAction | Qt.CopyAction
        Drag.mimeData: ({ "text/plain": tile.dragPayload })
        Drag.active: tapArea.drag.active
        Drag.onDragStarted: {
            tapArea.inDrag = true
            tile.dragStarted()
        }
        Drag.onDragFinished: function (action) {
            Qt.callLater(tapArea.disarm)
            dragProxy.x = 0
            dragProxy.y = 0
            tile.dragFinished(action !== Qt.IgnoreAction)
        }
    }

    MouseArea {
        id: tapArea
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
        hoverEnabled: true
        pressAndHoldInterval: 500
        drag.target: armed ? dragProxy : null
        drag.threshold: 4
        onClicked: if (!armed) tile.tapped()
        onPressed: function (mouse) {
            armed = false
            dragProxy.Drag.hotSpot = Qt.point(mouse.x - (tile.width - tile.size - 8) / 2, mouse.y)
        }
        onPressAndHold: {
            if (tile.dragPayload !== "")
                armed = true
            else if (tile.longPressEnabled)
                tile.longPressed()
        }
        onReleased: if (!drag.active && !inDrag) armed = false
        onCanceled: if (!inDrag) armed = false
    }

    // The context menu's request: Menu key, Shift+F10, right click; openMenu(fill) opens it.
    signal menuRequested()
    function openMenu(fill: var) { menuTrigger.openMenu(fill) }
    ContextMenuTrigger { id: menuTrigger; onRequested: tile.menuRequested() }
}
