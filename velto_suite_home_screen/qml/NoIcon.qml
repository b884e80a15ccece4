import QtQuick
import Velto.Ui

// The picture of an app without a usable icon: the generic apps glyph.
Item {
    Text {
        anchors.centerIn: parent
        font.family: Theme.iconFont
        font.pixelSize: Math.max(8, parent.height * 0.7)
        color: Qt.rgba(1, 1, 1, 0.7)
        text: Theme.glyph("apps")
    }
}
