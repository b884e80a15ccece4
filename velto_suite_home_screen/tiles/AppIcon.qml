import QtQuick
import VeltoHome.Core

// An app's picture (an `iconUrl`: its icon file, or the generic glyph where the app has none or
// it cannot be read), decoded at the size it is drawn and shared by every view of the same app
// at that size (the pixmap cache), so a cell built again shows its picture at once. Grids draw
// one per cell: it is the image with no rule of its own. The first screen's pictures are
// decoded in place, so that its first frame already shows them; decoded off the UI thread, they
// reached the screen only in the third frame, one frame more for the software renderer to draw.
// Every later one is decoded off the UI thread, and the first screen waits for any still
// loading.
Image {
    // The icon's size on screen; the picture is decoded at that size, in device pixels.
    property real drawnSize: 64

    sourceSize.width: Math.ceil(drawnSize * AppIcons.pixelRatio)
    sourceSize.height: Math.ceil(drawnSize * AppIcons.pixelRatio)
    fillMode: Image.PreserveAspectFit
    asynchronous: !FirstScreen.waiting
    cache: true
    smooth: true

    Component.onCompleted: FirstScreen.waitFor(this)
}
