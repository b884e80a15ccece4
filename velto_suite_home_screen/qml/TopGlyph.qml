import QtQuick
import Velto.Ui
import VeltoHome.Core

// The glyph of a top button: the flashlight (amber when lit), refresh, or a settings glyph.
Item {
    id: top
    required property HomeTools tools
    required property string button
    property real size: 24

    TopButtonView {
        id: look
        state: top.tools.state
        button: top.button
    }

    width: size
    height: size

    Text {
        visible: !look.settingsGlyph
        anchors.centerIn: parent
        font.family: Theme.iconFont
        font.pixelSize: top.size
        text: Theme.glyph(look.glyph)
        color: look.color
    }
    SettingsGlyph {
        visible: look.settingsGlyph
        android: look.android
        size: top.size
    }
}
