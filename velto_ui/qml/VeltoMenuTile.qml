import QtQuick
import QtQuick.Controls

// One row of a menu sheet: icon circle, label and an optional trailing mark on a soft card.
// A tap anywhere on it closes the sheet with the item's value.
AbstractButton {
    id: tile

    // { icon, color, label, value, trailing, trailingColor }
    property var item: ({})

    text: item.label || ""
    implicitHeight: 64
    implicitWidth: 320
    padding: 12
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus

    Accessible.name: text

    VeltoControlAccess {
        control: tile
        radius: 16
        role: Accessible.MenuItem
    }

    onClicked: VeltoDialogs.pop(tile, item.value)

    background: Rectangle {
        radius: 16
        color: Qt.rgba(Theme.surfaceContainerHighest.r, Theme.surfaceContainerHighest.g,
                       Theme.surfaceContainerHighest.b, 0.45)
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: Theme.scheme.onSurface
            opacity: tile.down ? 0.1 : tile.hovered || tile.visualFocus ? 0.06 : 0
        }
    }

    // A plain child rather than contentItem: its pieces place each other by id.
    Item {
        x: tile.leftPadding
        y: tile.topPadding
        width: tile.availableWidth
        height: tile.availableHeight

        VeltoIconCircle {
            id: circle
            anchors.verticalCenter: parent.verticalCenter
            icon: tile.item.icon || ""
            color: tile.item.color || Theme.primary
        }
        Text {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            x: circle.width + 16
            width: parent.width - x - (mark.visible ? mark.width + 12 : 0)
            text: tile.text
            color: Theme.scheme.onSurface
            font.pixelSize: Theme.titleMediumSize
            font.weight: Font.Bold
            elide: Text.ElideRight
        }
        Text {
            id: mark
            anchors.verticalCenter: parent.verticalCenter
            anchors.right: parent.right
            visible: !!tile.item.trailing
            text: visible ? Theme.glyph(tile.item.trailing) : ""
            color: tile.item.trailingColor || Theme.accent
            font.family: Theme.iconFont
            font.pixelSize: 22
            Accessible.ignored: true
        }
    }
}
