pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls

// A titled list of large rows; tapping a row closes the sheet with the row's value.
// items: list of { icon, color, label, value, trailing, trailingColor } (trailing: a glyph).
Flickable {
    id: sheet

    property var items: []
    property string title
    property string subtitle

    implicitHeight: Math.min(column.implicitHeight,
                             0.85 * (Window.height > 0 ? Window.height : Screen.height))
    contentWidth: width
    contentHeight: column.implicitHeight
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Accessible.role: Accessible.List
    Accessible.name: title

    ScrollBar.vertical: VeltoSheetScrollBar {}

    Column {
        id: column
        width: sheet.width
        topPadding: 8
        bottomPadding: 16

        Item {
            width: column.width
            implicitHeight: header.implicitHeight + 12

            Column {
                id: header
                x: 24
                width: parent.width - 48

                Text {
                    width: parent.width
                    text: sheet.title
                    color: Theme.scheme.onSurface
                    font.pixelSize: Theme.titleLargeSize
                    font.weight: Font.Bold
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                Text {
                    objectName: "subtitle"
                    width: parent.width
                    visible: sheet.subtitle.length > 0
                    text: sheet.subtitle
                    color: Theme.scheme.onSurfaceVariant
                    font.pixelSize: Theme.bodySmallSize
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    wrapMode: Text.NoWrap
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }

        Repeater {
            model: sheet.items
            delegate: Item {
                required property var modelData
                width: column.width
                implicitHeight: tile.implicitHeight + 8

                VeltoMenuTile {
                    id: tile
                    x: 16
                    y: 4
                    width: parent.width - 32
                    item: parent.modelData
                }
            }
        }
    }
}
