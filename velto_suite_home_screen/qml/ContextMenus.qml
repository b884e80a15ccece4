pragma Singleton
import QtQuick

// Finds the page's context menu for a control: the nearest ancestor that carries one.
QtObject {
    // Opens the menu for `origin`; `fill` fills its rows (a ContextMenuModel). False when no
    // page above the control has a menu.
    function open(origin: Item, fill: var): bool {
        for (let item = origin; item; item = item.parent) {
            // The page's own property; other items have none.
            const menu = item["contextMenu"]
            if (menu) {
                menu.openFor(origin, fill)
                return true
            }
        }
        return false
    }
}
