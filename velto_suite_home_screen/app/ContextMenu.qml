pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velto.Ui
import VeltoHome.Core

// The page's one context menu: what a drag offers, for the keyboard (Menu key, Shift+F10) and a
// screen reader, and on a right click. Its rows and their actions are the C++ model's; a row that
// asks for a position fills the menu again with the positions. Closing gives the focus back to
// the control it was opened from.
VeltoPopupMenu {
    id: menu
    objectName: "contextMenu"

    required property BarController controller
    required property HomeLayout layout
    // The control the menu was opened from.
    property Item origin: null
    readonly property alias rows: rows

    // Room for the longest row ("Add to Bottom Quick Launch Bar at a position…") uncut.
    width: 440

    // Opens the menu under `origin` after `fill` has filled the rows; nothing opens when there
    // is nothing to offer.
    function openFor(origin: Item, fill: var) {
        fill(rows)
        if (rows.rowCount() === 0)
            return
        menu.origin = origin
        menu.popup(origin, 0, origin.height)
    }

    // The keyboard starts on the first row that can run; Up and Down pass disabled rows by,
    // as the menu's own keys do.
    onOpened: {
        for (let i = 0; i < menu.count; ++i) {
            const row = menu.itemAt(i)
            if (row && row.enabled) {
                menu.currentIndex = i
                row.forceActiveFocus(Qt.TabFocusReason)
                return
            }
        }
    }

    // Set while a choice that filled new rows waits for the menu to finish closing.
    property bool reopening: false

    function choose(row: int) {
        // A menu closes on a triggered row by itself. The row runs once its signal has returned:
        // new rows take the place of the item that is still reporting the trigger.
        menu.close()
        runLater.row = row
        runLater.start()
    }

    Timer {
        id: runLater
        property int row: -1
        interval: 0
        onTriggered: {
            if (!rows.run(row))
                return
            if (menu.visible)
                menu.reopening = true
            else
                menu.reopen()
        }
    }

    function reopen() {
        if (!menu.origin)
            return
        menu.popup(menu.origin, 0, menu.origin.height)
    }

    onClosed: {
        if (menu.reopening) {
            menu.reopening = false
            menu.reopen()
        } else if (menu.origin) {
            menu.origin.forceActiveFocus(Qt.PopupFocusReason)
        }
    }

    ContextMenuModel {
        id: rows
        controller: menu.controller
        layout: menu.layout
    }

    Instantiator {
        model: rows
        delegate: MenuItem {
            id: row
            required property int index
            required property string label
            required property bool available
            text: label
            enabled: available
            objectName: "contextRow:" + label
            Accessible.name: label
            onTriggered: menu.choose(row.index)
            VeltoControlAccess {
                control: row
                role: Accessible.MenuItem
            }
        }
        onObjectAdded: (index, object) => menu.insertItem(index, object as Item)
        // Taken out, not destroyed: the instantiator destroys its own objects.
        onObjectRemoved: function (index, object) {
            for (let i = 0; i < menu.count; ++i) {
                if (menu.itemAt(i) === object) {
                    menu.takeItem(i)
                    return
                }
            }
        }
    }
}
