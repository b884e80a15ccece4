import QtQuick

// What a DragSource carries while armed: the picture under the pointer, drawn by this window in
// its top layer at 85% opacity, and the drag that goes with it to the drop targets. The platform's
// drag window is not used: on an X server without a compositor it has no alpha (a picture with
// clear corners shows as an opaque square, the 85% is lost) and it is a window of its own, which a
// capture of this window does not hold. Every drop of a drag is inside this window, so the drag
// stays in it (Drag.Internal) and the targets read the payload from this item (`payload`, and the
// `text/plain` of Drag.mimeData). Made when a long press arms the drag and gone when it ends, so
// that the many tiles that are never dragged carry none of it.
Item {
    id: proxy
    // The picture: a view (`picture`), else the app icon of `pictureSource`, in a square of
    // `pictureSize` inset by `pictureMargin`. A view with a size of its own is centred there.
    property Component picture: null
    property url pictureSource
    property real pictureSize: 44
    property real pictureMargin: 0
    property string payload: ""
    // The point of the picture that was pressed, which stays under the pointer.
    property point hotSpot
    readonly property bool active: Drag.active
    // The item that had the keys before the drag, given them back at its end.
    property Item keysBefore: null

    // Escape during the drag, which the drag takes the keys for.
    signal escaped()

    width: pictureSize
    height: pictureSize
    // Above every page, sheet and popup of the window.
    z: 3000000
    opacity: 0.85
    // Shown from the drag's start: a drag of a hidden item reaches no drop target.
    visible: false
    Drag.hotSpot: hotSpot
    Drag.dragType: Drag.Internal
    Drag.keys: ["text/plain"]
    Drag.supportedActions: Qt.MoveAction | Qt.CopyAction
    Drag.proposedAction: Qt.MoveAction
    Drag.mimeData: ({ "text/plain": proxy.payload })

    // The drag starts with the point of the picture that was pressed (Drag.hotSpot) at `at`, a
    // point in the parent of this item, and the picture follows it.
    function begin(at: point) {
        moveTo(at)
        visible = true
        Drag.active = true
        keysBefore = Window.activeFocusItem
        forceActiveFocus(Qt.OtherFocusReason)
    }
    function moveTo(at: point) {
        x = at.x - Drag.hotSpot.x
        y = at.y - Drag.hotSpot.y
    }
    // A release: the target under the pointer takes the payload or refuses it. True when taken.
    function end(): bool {
        if (!Drag.active)
            return false
        const action = Drag.drop()
        Drag.active = false
        return action !== Qt.IgnoreAction
    }
    function cancel() {
        if (Drag.active)
            Drag.cancel()
        visible = false
        if (activeFocus && keysBefore)
            keysBefore.forceActiveFocus(Qt.OtherFocusReason)
        keysBefore = null
    }
    Keys.onEscapePressed: proxy.escaped()

    // Called once the proxy has its properties. An icon file is decoded at once, so that the
    // picture shows from the drag's first move.
    function build() {
        const margin = proxy.pictureMargin
        const side = proxy.pictureSize - 2 * margin
        if (proxy.picture) {
            const view = proxy.picture.createObject(proxy) as Item
            if (view && (view.width === 0 || view.height === 0)) {
                view.width = side
                view.height = side
            }
            if (view) {
                view.x = (proxy.pictureSize - view.width) / 2
                view.y = (proxy.pictureSize - view.height) / 2
            }
        } else {
            Qt.createComponent("AppIcon.qml").createObject(proxy, {
                x: margin, y: margin, width: side, height: side, drawnSize: side,
                asynchronous: false, source: proxy.pictureSource
            })
        }
    }
}
