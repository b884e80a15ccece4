import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A list row: content padding 4 left and right and 0 above and below; an optional leading
// glyph (or any item in `leading`), the title with an optional subtitle, and any item in
// `trailing` (a switch, a chevron). The title names the row for assistive technology.
ItemDelegate {
    id: tile

    property string title: text
    property string subtitle: ""
    property string glyph: ""
    property color glyphColor: Theme.onSurfaceVariant
    property Item leading: null
    property Item trailing: null
    // Keeps the leading slot even without a glyph, so titles line up with the rows that have one.
    property bool leadingSlot: glyph !== "" || leading !== null
    // A row that only labels what follows (a heading row) takes no focus and no action.
    property bool interactive: true
    // How the row is announced: a list item by default; a row with a switch is a check box.
    property int accessibleRole: interactive ? Accessible.ListItem : Accessible.StaticText
    readonly property var look: Theme.theme.listTile

    leftPadding: look.leftPadding
    rightPadding: look.rightPadding
    topPadding: look.topPadding
    bottomPadding: look.bottomPadding
    implicitHeight: Math.max(subtitle !== "" ? 64 : 56, implicitContentHeight)

    focusPolicy: interactive ? Qt.StrongFocus : Qt.NoFocus
    hoverEnabled: interactive
    down: interactive ? undefined : false

    Accessible.name: title
    Accessible.description: subtitle

    VeltoControlAccess {
        control: tile
        radius: 12
        role: tile.accessibleRole
    }

    contentItem: RowLayout {
        spacing: 16
        Item {
            visible: tile.leadingSlot
            Layout.preferredWidth: 40
            Layout.preferredHeight: 40
            VeltoIcon {
                anchors.centerIn: parent
                visible: tile.leading === null
                name: tile.glyph
                size: 24
                color: tile.glyphColor
            }
            Item {
                anchors.fill: parent
                data: tile.leading ? [tile.leading] : []
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                Layout.fillWidth: true
                text: tile.title
                font.pixelSize: Theme.bodyLargeSize
                color: tile.enabled ? Theme.onSurface : Theme.withAlpha(Theme.onSurface, 0.38)
                elide: Text.ElideRight
            }
            VeltoLabel {
                Layout.fillWidth: true
                visible: tile.subtitle !== ""
                text: tile.subtitle
                font.pixelSize: Theme.bodyMediumSize
                color: Theme.onSurfaceVariant
                lines: 2
            }
        }
        Item {
            visible: tile.trailing !== null
            Layout.preferredWidth: tile.trailing ? tile.trailing.implicitWidth : 0
            Layout.preferredHeight: tile.trailing ? tile.trailing.implicitHeight : 0
            data: tile.trailing ? [tile.trailing] : []
        }
    }
}
