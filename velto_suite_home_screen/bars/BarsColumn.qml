pragma ComponentBehavior: Bound

import QtQuick
import Velto.Ui
import VeltoHome.Core

// The bars of one group (top or bottom), in their stored order. Each bar keeps its view while
// the settings change under it; only bars that come or go are built or dropped.
Column {
    id: column

    required property BarController controller
    // The bars of the group as the page lists them.
    property var bars: []

    // The top buttons' labels, glyphs and actions, shared by every bar of the group.
    property HomeTools tools: TopActions { state: column.controller.state }

    BarListModel {
        id: barIds
        bars: column.bars
    }

    BarFlows {
        id: flows
        controller: column.controller
    }

    // An entry that left one of this group's bars says so, with a way back for the banner's time.
    Connections {
        target: column.controller
        function onEntryRemoved(barId, name, before) {
            if (!column.bars.some(bar => bar.id === barId))
                return
            NotificationBar.show(column, "Removed " + name + " from the bar", {
                action: "Undo",
                onAction: function () { column.controller.putBar(before) }
            })
        }
    }

    // The keyboard's Up and Down from an entry of bar row `from`: onto the nearest entry of the
    // next bar above or below in this group; nothing beyond the group's first and last bars
    // (see GridKeys.acrossBars).
    function moveAcrossBars(from: Item, x: real, down: bool): bool {
        const rows = []
        for (let i = 0; i < barRepeater.count; ++i) {
            const found = column.barRowIn(barRepeater.itemAt(i))
            if (found)
                rows.push(found)
        }
        const spot = GridKeys.acrossBars(rows.map(r => r.entryCentres()), rows.indexOf(from), x,
                                         down)
        return spot[0] >= 0 && rows[spot[0]].focusEntryAt(spot[1])
    }
    function barRowIn(item) {
        if (!item)
            return null
        if (typeof item["entryCentres"] === "function")
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = column.barRowIn(item.children[i])
            if (found)
                return found
        }
        return null
    }

    Repeater {
        id: barRepeater
        model: barIds
        delegate: BarTarget {
            width: column.width
            controller: column.controller
            tools: column.tools
            onChangeRequested: flows.editBar(barId)
        }
    }
}
