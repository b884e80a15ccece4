import QtQuick
import Velto.Ui
import VeltoHome.Core

// A settings glyph with a round badge over its bottom-left corner: the Android robot for the
// system's settings, the suite logo for the home screen's own settings. The badge sticks out of
// the square and is not clipped.
Item {
    id: glyph
    property bool android: false
    property real size: 24

    width: size
    height: size

    // The outlined glyph is a picture, made like the icons (in place for the first screen) and
    // waited for alike: an outlined text style costs the software renderer a shader program of
    // its own in the first frame.
    Image {
        objectName: "outline"
        anchors.fill: parent
        source: OutlinedGlyphs.source(Theme.glyph("settings"), Theme.iconFont)
        sourceSize.width: Math.ceil(glyph.size * Screen.devicePixelRatio)
        sourceSize.height: Math.ceil(glyph.size * Screen.devicePixelRatio)
        asynchronous: !FirstScreen.waiting
        Component.onCompleted: FirstScreen.waitFor(this)
    }

    Rectangle {
        objectName: "badge"
        width: 0.6 * glyph.size
        height: width
        radius: width / 2
        x: -0.18 * glyph.size
        y: glyph.size - height + 0.18 * glyph.size
        color: "#12061C"

        Text {
            visible: glyph.android
            anchors.centerIn: parent
            font.family: Theme.iconFont
            font.pixelSize: 0.48 * glyph.size
            text: Theme.glyph("android")
            color: "#3DDC84"
        }
        // The logo is drawn round already, so the circle needs no mask. It is decoded at the
        // size it is drawn, like the app icons (and waited for alike by the first screen): a
        // mipmapped texture of a larger decode cost the software renderer a set of extra
        // shaders and a tenth of a second in the first frame. The icons' reader
        // decodes it: Qt's own reader of a file first loads every image-format plugin there is.
        Image {
            id: logo
            visible: !glyph.android
            anchors.fill: parent
            source: AppIcons.source(":/qt/qml/VeltoHome/assets/suite.png")
            sourceSize.width: Math.ceil(width * Screen.devicePixelRatio)
            sourceSize.height: Math.ceil(height * Screen.devicePixelRatio)
            fillMode: Image.PreserveAspectCrop
            smooth: true
            asynchronous: !FirstScreen.waiting
            Component.onCompleted: if (logo.visible) FirstScreen.waitFor(logo)
        }
    }
}
