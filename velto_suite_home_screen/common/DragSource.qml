import QtQuick

// The pointer handling of a tile, a bar entry and a top button: a tap, and a press held for
// 500 ms, which arms a drag when the source has a payload and may drag now, and is reported as
// `held` otherwise. Moved once armed, the payload goes as text to any drop target (the drop
// zones, the bars), while the picture follows the pointer at 85% from where it was grabbed.
// The drag's items are made when the press arms it and go when it ends: the many sources that
// are never dragged carry none of them.
MouseArea {
    id: source

    property string payload: ""
    property bool dragEnabled: true
    // What the pointer carries: a view, else the app icon of `pictureSource`, in a square of
    // `pictureSize` (inset by `pictureMargin`) whose top-left corner is at `pictureOrigin` in
    // this area; the point pressed stays under the pointer.
    property Component picture: null
    property url pictureSource
    property real pictureSize: 44
    property real pictureMargin: 0
    property point pictureOrigin: Qt.point((width - pictureSize) / 2, (height - pictureSize) / 2)
    // How far an armed press moves before the drag starts.
    property real dragThreshold: 4
    // A source that is only ever dragged (the date in edit mode) arms at the press itself.
    property bool armsAtPress: false

    readonly property bool armed: proxy !== null
    readonly property bool dragging: proxy !== null && proxy.active
    property DragPicture proxy: null
    property point pressedAt

    // A right click asks for the context menu (`menuClicked`) instead of acting as a press.
    property bool menuButton: false

    signal tapped()
    signal menuClicked()
    signal held()
    signal dragStarted()
    signal dragFinished(bool accepted)

    acceptedButtons: menuButton ? (Qt.LeftButton | Qt.RightButton) : Qt.LeftButton
    pressAndHoldInterval: 500
    // Once armed, a flickable around the source (the pages, a bar's row) must not take the
    // pointer away from the drag.
    preventStealing: armed

    // The picture lives in the window's own top layer, above every page and popup, so that no
    // clipping view hides it while it travels between them.
    function topLayer(): Item {
        const window = source.Window.window
        return window ? window.contentItem : source
    }
    function pointerIn(item: Item, x: real, y: real): point {
        return source.mapToItem(item, x, y)
    }

    function arm() {
        const made = Qt.createComponent("DragPicture.qml").createObject(source.topLayer(), {
            payload: source.payload,
            picture: source.picture,
            pictureSource: source.pictureSource,
            pictureSize: source.pictureSize,
            pictureMargin: source.pictureMargin
        }) as DragPicture
        if (!made)
            return
        made.Drag.hotSpot = Qt.point(source.pressedAt.x - source.pictureOrigin.x,
                                     source.pressedAt.y - source.pictureOrigin.y)
        made.moveTo(source.pointerIn(made.parent, source.pressedAt.x, source.pressedAt.y))
        made.build()
        made.escaped.connect(() => source.finish(false))
        source.proxy = made
    }
    function disarm() {
        if (proxy) {
            const gone = proxy
            proxy = null
            gone.cancel()
            gone.destroy()
        }
    }
    // Ends a drag in flight: a release offers the payload to the target under the pointer, a
    // cancel (the pointer taken away) offers it to none.
    function finish(released: bool) {
        const ended = proxy
        if (!ended || !ended.active) {
            disarm()
            return
        }
        const accepted = released ? ended.end() : false
        ended.cancel()
        disarm()
        source.dragFinished(accepted)
    }

    onClicked: function (mouse) {
        if (mouse.button === Qt.RightButton)
            source.menuClicked()
        else if (!armed)
            source.tapped()
    }
    onPressed: function (mouse) {
        if (mouse.button === Qt.RightButton)
            return
        disarm()
        pressedAt = Qt.point(mouse.x, mouse.y)
        if (armsAtPress && dragEnabled && payload !== "")
            arm()
    }
    onPressAndHold: function (mouse) {
        if (mouse.button === Qt.RightButton)
            return
        if (dragEnabled && payload !== "")
            arm()
        else
            held()
    }
    onPositionChanged: function (mouse) {
        if (!proxy)
            return
        const at = source.pointerIn(proxy.parent, mouse.x, mouse.y)
        if (!proxy.active) {
            if (Math.hypot(mouse.x - pressedAt.x, mouse.y - pressedAt.y) < dragThreshold)
                return
            proxy.begin(at)
            source.dragStarted()
        } else {
            proxy.moveTo(at)
        }
    }
    // The drop waits for the events that the last moves sent to the targets, and the click
    // that a release may bring comes after it and must still see the press armed. (A call
    // later rather than a timer of each source's own: a page holds a hundred sources.)
    onReleased: Qt.callLater(source.finish, true)
    onCanceled: source.finish(false)
    // A source that goes in the middle of a drag (its view rebuilt) takes its picture along.
    Component.onDestruction: source.finish(false)
}
