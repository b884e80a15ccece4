import QtQuick

// The round icon face of a menu row: the item's colour at 28% over the surface, a 1.5 ring at
// 70%, and the glyph in the item's colour.
Item {
    id: circle

    property string icon
    property color color: Theme.primary

    implicitWidth: 40
    implicitHeight: 40
    width: 40
    height: 40

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Theme.surface
    }
    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Qt.rgba(circle.color.r, circle.color.g, circle.color.b, 0.28)
        border.width: 1.5
        border.color: Qt.rgba(circle.color.r, circle.color.g, circle.color.b, 0.70)
    }
    Text {
        anchors.centerIn: parent
        text: Theme.glyph(circle.icon)
        color: circle.color
        font.family: Theme.iconFont
        // 20.8 logical pixels: pixel sizes are whole numbers, so the last 4% is a scale.
        font.pixelSize: 20
        scale: 20.8 / 20
        Accessible.ignored: true
    }
}
