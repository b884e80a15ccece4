import QtQuick
import Velto.Ui

// A 24 x 24 circle of a colour with a white glyph at 16: the marks of edit mode.
Rectangle {
    property string glyph: "remove"
    width: 24
    height: 24
    radius: 12
    Text {
        anchors.centerIn: parent
        font.family: Theme.iconFont
        font.pixelSize: 16
        color: "white"
        text: Theme.glyph(parent.glyph)
    }
}
