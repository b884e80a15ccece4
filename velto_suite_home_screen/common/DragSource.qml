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

    readonly property bool armed: proxy !== null
    readonly property bool dragging: proxy !== null && proxy.active
    property DragPicture proxy: null
    // From the drag's start until after its end: the platform's drag takes the pointer (the
    // area sees a cancel) while the area's own move handling still runs below it and reads its
    // drag target when the drag returns, so the target stays until then.
    property bool inDrag: false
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
    drag.target: proxy
    drag.threshold: 4

    function arm() {
        const made = Qt.createComponent("DragPicture.qml").createObject(source, {
            payload: source.payload,
            dragged: Qt.binding(() => source.drag.active),
            picture: source.picture,
            pictureSource: source.pictureSource,
            pictureSize: source.pictureSize,
            pictureMargin: source.pictureMargin
        }) as DragPicture
        if (!made)
            return
        made.Drag.hotSpot = Qt.point(source.pressedAt.x - source.pictureOrigin.x,
                                     source.pressedAt.y - source.pictureOrigin.y)
        made.started.connect(function () {
            source.inDrag = true
            source.dragStarted()
        })
        made.finished.connect(function (accepted) {
            Qt.callLater(source.disarm)
            source.dragFinished(accepted)
        })
        source.proxy = made
        made.grab()
    }
    function disarm() {
        inDrag = false
        if (proxy) {
            const gone = proxy
            proxy = null
            gone.destroy()
        }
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
    }
    onPressAndHold: function (mouse) {
        if (mouse.button === Qt.RightButton)
            return
        if (dragEnabled && payload !== "")
            arm()
        else
            held()
    }
    onReleased: if (!drag.active && !inDrag) disarm()
    onCanceled: if (!inDrag) disarm()
}
