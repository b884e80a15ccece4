import QtQuick
import Velto.Ui
import VeltoHome.Core

// One tool in the All Apps area: a lit accent square while the toggle is on. A tap uses the
// tool; in edit mode it carries a minus mark and a tap removes it.
Tile {
    id: toolTile
    required property HomeScreenState state
    property string tool
    property HomeTools tools: HomeTools { state: toolTile.state }
    readonly property ToolView toolView: ToolView { state: toolTile.state; tool: toolTile.tool }
    readonly property bool on: toolView.on
    readonly property bool editing: tools.editing

    objectName: "tool:" + tool
    label: toolView.label
    squareColor: on ? "transparent" : Qt.rgba(1, 1, 1, 0.12)
    mark: editing ? removeMark : null

    // The icon, drawn inside the tile's square (which clips it to its rounded corners).
    Item {
        parent: toolTile.square
        anchors.fill: parent
        // Lit: the accent gradient fills the square.
        Rectangle {
            anchors.fill: parent
            radius: width / 4
            visible: toolTile.on
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: "#D81B60" }
                GradientStop { position: 1; color: "#6A1B9A" }
            }
        }
        Text {
            visible: toolTile.tool !== "androidSettings"
            anchors.centerIn: parent
            font.family: Theme.iconFont
            font.pixelSize: toolTile.size / 2
            color: "white"
            text: Theme.glyph(toolTile.toolView.icon)
        }
        SettingsGlyph {
            visible: toolTile.tool === "androidSettings"
            anchors.centerIn: parent
            android: true
            size: toolTile.size / 2
        }
    }

    Component {
        id: removeMark
        EditMark {
            color: "#FF5252"
            glyph: "remove"
            Accessible.ignored: true
        }
    }

    onTapped: editing ? tools.removeTool(tool) : tools.useTool(tool)
}
