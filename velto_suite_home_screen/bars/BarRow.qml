pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Velto.Ui
import VeltoHome.Core

// The visual row of one bar: an automatic bar's left pin, the scrolling middle (52 high), the
// right pin or a custom bar's right group outside the scroll, and in edit mode the caption with
// the buttons that change or remove the bar. An empty row shows a hint instead of its middle.
Item {
    id: row

    required property BarController controller
    required property string barId
    // Its texts, and how many middle entries fit (an automatic bar's count when it has no cap).
    required property BarView bar
    readonly property int fit: bar.fit
    required property HomeTools tools

    readonly property HomeScreenState state: controller.state
    readonly property bool editing: state ? state.editing : false

    signal changeRequested()

    implicitHeight: 56

    // Bumped whenever a part's rows change, so that the entries' order is read again.
    property int orderStamp: 0
    BarEntriesModel {
        id: startEntries
        controller: row.controller; barId: row.barId; fit: row.fit; part: "start"
        onRowsInserted: row.orderStamp++
        onRowsRemoved: row.orderStamp++
        onRowsMoved: row.orderStamp++
        onModelReset: row.orderStamp++
    }
    BarEntriesModel {
        id: middleEntries
        controller: row.controller; barId: row.barId; fit: row.fit; part: "middle"
        onRowsInserted: row.orderStamp++
        onRowsRemoved: row.orderStamp++
        onRowsMoved: row.orderStamp++
        onModelReset: row.orderStamp++
    }
    BarEntriesModel {
        id: endEntries
        controller: row.controller; barId: row.barId; fit: row.fit; part: "end"
        onRowsInserted: row.orderStamp++
        onRowsRemoved: row.orderStamp++
        onRowsMoved: row.orderStamp++
        onModelReset: row.orderStamp++
    }

    // The keyboard: a bar is one stop of the page's focus chain, its last focused entry (at
    // first its first one); Left, Right, Home and End move along the bar. Each entry is
    // announced with its bar and its place in it.
    readonly property var barRecord: controller.barMap(barId)
    readonly property bool atTop: barRecord ? barRecord.top === true : false
    readonly property var entryOrder: entryIds(orderStamp)
    function entryIds() {
        const ids = []
        for (const part of [startEntries, middleEntries, endEntries]) {
            for (let i = 0; i < part.count; ++i)
                ids.push(part.data(part.index(i, 0), BarEntriesModel.EntryIdRole))
        }
        return ids
    }
    property string focusedEntry: ""
    readonly property string tabEntry: entryOrder.indexOf(focusedEntry) >= 0 ? focusedEntry
                                                                         : (entryOrder[0] || "")
    function entryItem(entryId) {
        for (let i = 0; i < startRepeater.count; ++i) {
            if (startRepeater.itemAt(i).entryId === entryId)
                return startRepeater.itemAt(i)
        }
        for (let i = 0; i < endRepeater.count; ++i) {
            if (endRepeater.itemAt(i).entryId === entryId)
                return endRepeater.itemAt(i)
        }
        const inMiddle = entryOrder.indexOf(entryId) - startEntries.count
        if (inMiddle >= 0 && inMiddle < middleEntries.count) {
            middle.positionViewAtIndex(inMiddle, ListView.Contain)
            return middle.itemAtIndex(inMiddle)
        }
        return null
    }
    // Each entry's horizontal centre on the page, in the bar's order; NaN for a middle entry
    // scrolled out of sight (it has no item to measure).
    function entryCentres() {
        const centres = []
        for (let i = 0; i < entryOrder.length; ++i) {
            const inMiddle = i - startEntries.count
            let item = null
            if (i < startEntries.count)
                item = startRepeater.itemAt(i)
            else if (inMiddle < middleEntries.count)
                item = middle.itemAtIndex(inMiddle)
            else
                item = endRepeater.itemAt(inMiddle - middleEntries.count)
            centres.push(item ? item.mapToItem(null, item.width / 2, 0).x : NaN)
        }
        return centres
    }
    function focusEntryAt(index: int): bool {
        const item = index >= 0 && index < entryOrder.length ? entryItem(entryOrder[index]) : null
        if (item)
            item.forceActiveFocus(Qt.TabFocusReason)
        return item !== null
    }
    // Up and Down go to the bar above or below, asked of the nearest item above that keeps a
    // group of bars (BarsColumn.moveAcrossBars).
    function moveAcross(down: bool) {
        const item = entryItem(focusedEntry)
        const x = item ? item.mapToItem(null, item.width / 2, 0).x : 0
        for (let up = row.parent; up; up = up.parent) {
            const across = up["moveAcrossBars"]
            if (typeof across === "function")
                return across(row, x, down)
        }
        return false
    }
    Keys.onPressed: function (event) {
        const along = [Qt.Key_Left, Qt.Key_Right, Qt.Key_Home, Qt.Key_End]
        if (event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier))
            return
        if (event.key === Qt.Key_Up || event.key === Qt.Key_Down) {
            // Taken even where it leads nowhere, so that the page under the bar does not scroll.
            event.accepted = true
            row.moveAcross(event.key === Qt.Key_Down)
            return
        }
        if (along.indexOf(event.key) < 0)
            return
        event.accepted = true
        const count = entryOrder.length
        const to = GridKeys.next(event.key, entryOrder.indexOf(focusedEntry), count, count, 1, false)
        const item = to >= 0 ? entryItem(entryOrder[to]) : null
        if (item)
            item.forceActiveFocus(Qt.TabFocusReason)
    }

    Component {
        id: entryComponent
        BarTile {
            controller: row.controller
            barId: row.barId
            tools: row.tools
            tabStop: entryId === row.tabEntry
            positionText: GridKeys.barEntryDescription(row.atTop, row.entryOrder.indexOf(entryId),
                                                       row.entryOrder.length)
            onActiveFocusChanged: if (activeFocus) row.focusedEntry = entryId
        }
    }

    Rectangle {
        id: background
        x: 8
        y: 2
        width: parent.width - 16
        height: 52
        radius: 16
        color: Qt.rgba(1, 1, 1, 0.07)
        border.width: row.editing ? 1 : 0
        border.color: Theme.accent

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 4
            spacing: 0

            Repeater {
                id: startRepeater
                model: startEntries
                delegate: entryComponent
            }

            Item {
                Layout.fillWidth: true
                Layout.preferredHeight: 52

                ListView {
                    id: middle
                    objectName: "barMiddle"
                    anchors.fill: parent
                    orientation: ListView.Horizontal
                    clip: contentWidth > width
                    boundsBehavior: Flickable.StopAtBounds
                    // Keys move along the whole bar (above), not only its middle.
                    keyNavigationEnabled: false
                    // No highlight: its default item would be animated to each new size.
                    highlightFollowsCurrentItem: false
                    model: middleEntries
                    delegate: entryComponent
                }
                Text {
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, parent.width)
                    // A custom bar's right group fills the row; an automatic bar's pins stand
                    // beside the hint.
                    visible: middleEntries.count === 0
                             && (endEntries.count === 0 || !row.bar.custom)
                    text: row.bar.hint
                    color: Qt.rgba(1, 1, 1, 0.45)
                    font.pixelSize: Theme.bodySmallSize
                    elide: Text.ElideRight
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }

            Repeater {
                id: endRepeater
                model: endEntries
                delegate: entryComponent
            }

            Text {
                visible: row.editing
                Layout.leftMargin: 8
                text: row.bar.caption
                color: Qt.rgba(1, 1, 1, 0.7)
                font.pixelSize: Theme.bodySmallSize
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            IconButton {
                visible: row.editing
                glyph: "edit"
                glyphSize: 20
                tooltip: "Change this bar"
                onClicked: row.changeRequested()
            }
            IconButton {
                visible: row.editing
                glyph: "delete"
                glyphSize: 20
                glyphColor: "#FF5252"
                tooltip: "Remove this bar"
                onClicked: row.controller.removeBar(row.barId)
            }
        }
    }
}
