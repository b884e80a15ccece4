import QtQuick

// What a DragSource carries while armed: the item the platform's drag moves (this one, a point)
// and the picture under the pointer, drawn out of sight and grabbed as the drag's image. Made
// when a long press arms the drag and gone when it ends, so that the many tiles that are never
// dragged carry none of it.
Item {
    id: proxy
    // The picture: a view (`picture`), else the app icon of `pictureSource`, in a square of
    // `pictureSize` inset by `pictureMargin`. A view with a size of its own is centred there.
    property Component picture: null
    property url pictureSource
    property real pictureSize: 44
    property real pictureMargin: 0
    property string payload: ""
    // Bound by the source to its own drag: the platform's drag starts when the press moves.
    property bool dragged: false
    readonly property bool active: Drag.active
    // Whether the drag's image is ready.
    readonly property bool grabbed: keeper.status === Image.Ready

    signal started()
    signal finished(bool accepted)

    width: 1
    height: 1
    Drag.active: proxy.dragged
    Drag.dragType: Drag.Automatic
    Drag.supportedActions: Qt.MoveAction | Qt.CopyAction
    Drag.mimeData: ({ "text/plain": proxy.payload })
    Drag.onDragStarted: proxy.started()
    Drag.onDragFinished: function (action) {
        proxy.x = 0
        proxy.y = 0
        proxy.finished(action !== Qt.IgnoreAction)
    }

    // Holds the grabbed image for as long as the drag may show it.
    Image {
        id: keeper
        visible: false
        cache: true
    }

    Item {
        id: frame
        x: -100000
        width: proxy.pictureSize
        height: proxy.pictureSize
        opacity: 0.85
    }

    // Called once the proxy has its properties. An icon file is decoded at once, so that the
    // grab that follows already shows it.
    function grab() {
        const margin = proxy.pictureMargin
        const side = proxy.pictureSize - 2 * margin
        if (proxy.picture) {
            const view = proxy.picture.createObject(frame) as Item
            if (view && (view.width === 0 || view.height === 0)) {
                view.width = side
                view.height = side
            }
            if (view) {
                view.x = (proxy.pictureSize - view.width) / 2
                view.y = (proxy.pictureSize - view.height) / 2
            }
        } else {
            Qt.createComponent("AppIcon.qml").createObject(frame, {
                x: margin, y: margin, width: side, height: side, drawnSize: side,
                asynchronous: false, source: proxy.pictureSource
            })
        }
        frame.grabToImage(function (result) {
            // The grab's address lives only while its image is in use: a reference to the
            // result alone lets it go, and the drag then showed an empty (black) square.
            keeper.source = result.url
            proxy.Drag.imageSource = result.url
        })
    }
}
