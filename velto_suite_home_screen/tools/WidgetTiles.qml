pragma ComponentBehavior: Bound
import QtQuick
import VeltoHome.Core

// The tiles of the suite widgets section, for the positioner that holds them: every widget the
// host reports, then "All In One", then "Create Velto Suite Widget", each in a slot.
Repeater {
    id: tiles
    required property HomeWidgets widgets
    property real slotWidth: 80
    property real slotHeight: 0 // 0: as tall as the tile

    model: widgets.tiles
    delegate: Item {
        required property var modelData
        width: tiles.slotWidth
        height: tiles.slotHeight > 0 ? tiles.slotHeight : tile.implicitHeight
        WidgetTile {
            id: tile
            anchors.horizontalCenter: parent.horizontalCenter
            width: tiles.slotWidth
            widgets: tiles.widgets
            entry: parent.modelData
        }
    }
}
