import QtQuick
import Velto.Ui

// The picture of an app without a usable icon: the generic apps glyph. Laid out only while
// shown, since every app icon carries one.
Text {
    font.family: Theme.iconFont
    font.pixelSize: Math.max(8, height * 0.7)
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    color: Qt.rgba(1, 1, 1, 0.7)
    text: visible ? Theme.glyph("apps") : ""
}
