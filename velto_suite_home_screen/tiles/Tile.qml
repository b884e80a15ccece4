pragma ComponentBehavior: Bound
import QtQuick
import Velto.Ui
import VeltoHome.Core

// The tap target every app, tool, suite widget and top button is drawn with: an icon square
// (optionally ringed, with a mark over its top-right corner) and a label under it. All Apps
// draws one per cell, so a tile is a few items built once: the tile itself is the hover and
// press shade, its users put their icon views into `square`, and the mark and the drag's items
// exist only while they are wanted.
Rectangle {
    id: tile

    property real size: 56
    property bool faded: false
    property bool ringed: false
    property bool showLabel: true
    property string label: ""
    // What the drag picture shows, in a square of the tile size + 8 inset by 4: this view, or
    // else the app icon of `dragIconSource`.
    property Component dragIcon: null
    property url dragIconSource
    // Fill of the icon square.
    property color squareColor: "transparent"
    // A small view over the square's top-right corner; none by default.
    property Component mark: null
    property bool longPressEnabled: false
    // A tile with a payload becomes a long-press drag source: held for 500 ms, then moved,
    // it carries the payload as text to any drop target (the drop zones, the bars).
    property string dragPayload: ""
    readonly property bool dragging: pressArea.dragging

    readonly property Item square: square
    // The view made from `mark` (while there is one) and the component it was made from.
    property Item markItem: null
    property Component markOf: null

    signal tapped()
    signal longPressed()
    signal dragStarted()
    signal dragFinished(bool accepted)

    implicitWidth: Math.max(size, labelText.implicitWidth) + 8
    implicitHeight: size + (showLabel ? 4 + labelText.implicitHeight : 0) + 8
    opacity: (faded ? 0.4 : 1) * (dragging ? 0.35 : 1)
    radius: 16
    // A fully transparent rectangle draws nothing.
    color: pressArea.pressed ? Qt.rgba(1, 1, 1, 0.12)
                             : (pressArea.containsMouse ? Qt.rgba(1, 1, 1, 0.06) : "transparent")

    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.onPressAction: tile.tapped()

    onMarkChanged: placeMark()
    Component.onCompleted: if (mark) placeMark()

    function placeMark() {
        if (markOf === mark && (markItem !== null) === (mark !== null))
            return
        if (markItem) {
            markItem.visible = false
            markItem.destroy()
        }
        markOf = mark
        markItem = mark ? mark.createObject(square, { y: -6, z: 2 }) as Item : null
        // A mark shared by many tiles (TileViews) learns its tile here.
        if (markItem && markItem.hasOwnProperty("tile"))
            markItem.tile = tile
        // 6 pixels outside the square, upwards and to the right.
        if (markItem)
            markItem.x = Qt.binding(() => square.width + 6 - (markItem ? markItem.width : 0))
    }

    Rectangle {
        id: square
        x: (tile.width - tile.size) / 2
        y: 4
        width: tile.size
        height: tile.size
        radius: tile.size / 4
        color: tile.squareColor
        border.width: tile.ringed ? 3 : 0
        border.color: Theme.accent
    }

    VeltoLabel {
        id: labelText
        visible: tile.showLabel
        x: 4
        y: tile.size + 8
        width: tile.width - 8
        text: tile.showLabel ? tile.label : ""
        color: "white"
        horizontalAlignment: Text.AlignHCenter
        font.pixelSize: Tiles.labelFontSize(tile.size)
    }

    DragSource {
        id: pressArea
        anchors.fill: parent
        hoverEnabled: true
        payload: tile.dragPayload
        picture: tile.dragIcon
        pictureSource: tile.dragIconSource
        pictureSize: tile.size + 8
        pictureMargin: 4
        // The picture's square is centred over the icon square's column, at the tile's top.
        pictureOrigin: Qt.point((tile.width - tile.size - 8) / 2, 0)
        menuButton: true
        onTapped: tile.tapped()
        onMenuClicked: {
            tile.forceActiveFocus(Qt.MouseFocusReason)
            tile.menuRequested()
        }
        onHeld: if (tile.longPressEnabled) tile.longPressed()
        onDragStarted: tile.dragStarted()
        onDragFinished: function (accepted) { tile.dragFinished(accepted) }
    }

    // Keyboard: the view that holds the tile hands it the focus; it then shows the focus ring,
    // is what a screen reader reads, and Space or Enter taps it. The ring is made the first
    // time the tile takes the focus, by the window (TileViews.ringFor): a grid's many tiles
    // mostly never do, and a focus handler in each tile cost every cell 3 KB.
    Accessible.focusable: true
    Accessible.focused: tile.activeFocus
    property Item focusRing: null

    // The context menu's request: the Menu key or Shift+F10 while focused, or a right click
    // (handled by the press area, which gives the tile the focus first, so that the menu hands
    // it back); openMenu(fill) opens the page's menu after `fill` has filled its rows.
    signal menuRequested()
    // One handler for the tile's keys: a handler of its own for each key cost every grid cell
    // its memory.
    Keys.onPressed: function (event) {
        if (GridKeys.isActivationKey(event.key)) {
            event.accepted = true
            tile.tapped()
        } else if (GridKeys.isMenuKey(event.key, event.modifiers)) {
            event.accepted = true
            tile.menuRequested()
        }
    }
    function openMenu(fill: var): bool {
        const menu = GridKeys.contextMenuAbove(tile)
        if (menu)
            menu.openFor(tile, fill)
        return menu !== null
    }
}
