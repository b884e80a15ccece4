import QtQuick
import VeltoHome.Core

// An app's picture (an `iconUrl`: its icon file, or the generic glyph where the app has none or
// it cannot be read), decoded off the UI thread at the size it is drawn and shared by every view
// of the same app at that size (the pixmap cache), so a cell built again shows its picture at
// once. Grids draw one per cell: it is the image with no rule of its own; the first screen
// waits for it while it loads.
Image {
    // The icon's size on screen; the picture is decoded at that size, in device pixels.
    property real drawnSize: 64

    sourceSize.width: Math.ceil(drawnSize * AppIcons.pixelRatio)
    sourceSize.height: Math.ceil(drawnSize * AppIcons.pixelRatio)
    fillMode: Image.PreserveAspectFit
    asynchronous: true
    cache: true
    smooth: true

    Component.onCompleted: FirstScreen.waitFor(this)
}
