import QtQuick
import Velto.Ui
import VeltoHome.Core

// The glyph of a top button: the flashlight (amber when lit), refresh, or a settings glyph.
Item {
    id: top
    required property HomeTools tools
    required property string button
    property real size: 24
    readonly property var look: tools.topGlyph(button, tools.revision)

    width: size
    height: size

    Text {
        visible: !top.look.settings
        anchors.centerIn: parent
        font.family: Theme.iconFont
        font.pixelSize: top.size
        text: Theme.glyph(top.look.glyph || "")
        color: top.look.color || "white"
    }
    SettingsGlyph {
        visible: !!top.look.settings
        android: !!top.look.android
        size: top.size
    }
}
