import QtQuick
import VeltoHome.Core

// An app's icon from its file, decoded off the UI thread at the size it is drawn and shared by
// every view of the same file at that size (the pixmap cache), so a cell built again shows its
// picture at once; an icon that cannot be read shows the generic glyph. The icon is the image
// itself: grids draw one per cell.
Image {
    id: appIcon
    // The icon's size on screen; the file is decoded at that size, in device pixels.
    property real drawnSize: 64
    readonly property bool showsNoIcon: String(appIcon.source) === "" || appIcon.status === Image.Error
    // The generic glyph, made the first time it is needed: most icons load.
    property Item noIcon: null

    sourceSize.width: Math.ceil(appIcon.drawnSize * Screen.devicePixelRatio)
    sourceSize.height: Math.ceil(appIcon.drawnSize * Screen.devicePixelRatio)
    fillMode: Image.PreserveAspectFit
    asynchronous: true
    cache: true
    smooth: true

    onShowsNoIconChanged: placeNoIcon()
    Component.onCompleted: {
        if (showsNoIcon)
            placeNoIcon()
        FirstScreen.waitFor(appIcon)
    }
    function placeNoIcon() {
        if (showsNoIcon && !noIcon)
            noIcon = Qt.createComponent("NoIcon.qml").createObject(appIcon) as Item
        if (noIcon) {
            noIcon.anchors.fill = appIcon
            noIcon.visible = showsNoIcon
        }
    }
}
