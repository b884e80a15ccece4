import QtQuick
import QtQuick.Controls
import VeltoHome.Core

// A top button inside a Quick Launch Bar: a small unlabelled tile with the button's glyph.
Tile {
    id: barTile
    required property HomeScreenState state
    required property string name
    property TopActions tools: TopActions { state: barTile.state }

    size: 36
    showLabel: false
    readonly property TopButtonView view: TopButtonView { state: barTile.state; button: barTile.name }
    label: view.label
    squareColor: Qt.rgba(1, 1, 1, 0.12)
    TopGlyph {
        parent: barTile.square
        anchors.centerIn: parent
        tools: barTile.tools
        button: barTile.name
        size: 22
    }
    onTapped: tools.useTop(name)

    ToolTip.visible: hovered
    ToolTip.delay: 300
    ToolTip.text: label
    readonly property bool hovered: hoverWatch.hovered
    HoverHandler { id: hoverWatch }
}
