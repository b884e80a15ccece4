pragma Singleton
import QtQuick
import Velto.Ui

// The views a tile makes only while it needs them: its focus ring and the marks of an app tile.
// Declared once here rather than in each tile, where every component declared in a tile was an
// object of its own in each of a page's hundred cells, used by few of them. A tile hands a view
// made from here to itself through the view's `tile` property (see Tile.placeMark).
QtObject {
    readonly property Component focusRing: Component {
        VeltoFocusRing {
            controlRadius: 16
        }
    }
    // Gives `item`, the window's new focus item, its ring if it is a tile without one yet (a
    // tile's `focusRing` starts null; other items have none).
    function ringFor(item: var) {
        if (item && item.focusRing === null)
            item.focusRing = focusRing.createObject(item, { control: item })
    }

    // Edit mode: a minus (the app is shown; a tap hides it) or a plus (hidden; a tap shows it).
    readonly property Component appEditMark: Component {
        EditMark {
            property AppTile tile: null
            readonly property bool hidden: tile !== null && tile.hidden
            color: hidden ? "#4CAF50" : "#FF5252"
            glyph: hidden ? "add" : "remove"
            Accessible.role: Accessible.StaticText
            Accessible.name: hidden ? "Hidden" : "Shown"
        }
    }

    readonly property Component appBadge: Component {
        Badge {
            property AppTile tile: null
            count: tile ? tile.count : 0
        }
    }
}
