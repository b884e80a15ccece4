import QtQuick
import Velto.Ui
import VeltoHome.Core

// The glyph of a top button: the flashlight (amber when lit), refresh, or a settings glyph.
Item {
    id: top
    required property HomeTools tools
    required property string button
    property real size: 24
    // What the button looks like now.
    readonly property TopButtonView look: TopButtonView { state: top.tools.state; button: top.button }

    width: size
    height: size

    Text {
        visible: !top.look.settingsGlyph
        anchors.centerIn: parent
        font.family: Theme.iconFont
        font.pixelSize: top.size
        text: Theme.glyph(top.look.glyph)
        color: top.look.color
    }
    SettingsGlyph {
        visible: top.look.settingsGlyph
        android: top.look.android
        size: top.size
    }
}
