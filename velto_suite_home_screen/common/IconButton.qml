import QtQuick
import QtQuick.Controls
import Velto.Ui

// A compact round button with one glyph and a tooltip, announced by its tooltip.
VeltoControl {
    id: button
    property string glyph: ""
    property real glyphSize: 24
    property color glyphColor: "white"
    // Draws the glyph's outline only: the outlined form of a filled glyph.
    property bool outlined: false
    property string tooltip: ""

    implicitWidth: Math.max(40, glyphSize + 16)
    implicitHeight: implicitWidth
    focusRadius: width / 2
    Accessible.name: tooltip

    background: Rectangle {
        radius: width / 2
        color: "white"
        opacity: button.pressed ? 0.16 : (button.hovered ? 0.08 : 0)
    }
    contentItem: Text {
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.family: Theme.iconFont
        font.pixelSize: button.glyphSize
        text: Theme.glyph(button.glyph)
        color: button.outlined ? "transparent" : button.glyphColor
        style: button.outlined ? Text.Outline : Text.Normal
        styleColor: button.glyphColor
    }

    ToolTip.visible: (hovered || visualFocus) && tooltip !== ""
    ToolTip.delay: 300
    ToolTip.text: tooltip
}
