import QtQuick
import QtQuick.Controls
import QtTest
import Velto.Ui
import VeltoHome
import VeltoHome.Core

// The keyboard on the bars and on the page's context menu, on the real state: the menu's own
// keys (Up and Down past disabled rows, Enter and Space run a row, Escape closes it and gives
// the focus back to its opener) and Up and Down from a bar entry to the bar above or below.
Item {
    id: root
    width: 1200
    height: 700

    BarController {
        id: bars
        state: barsState
    }
    HomeLayout {
        id: homeLayout
        state: barsState
    }
    ContextMenu {
        id: menu
        controller: bars
        layout: homeLayout
    }

    Column {
        width: root.width
        Button {
            id: opener
            text: "Opener"
        }
        BarsColumn {
            id: topBars
            width: root.width
            controller: bars
            bars: barsState.settings.bars
        }
    }

    TestCase {
        id: test
        name: "BarKeys"
        when: windowShown

        readonly property var window: root.Window.window

        function findNamed(item, name) {
            if (!item)
                return null
            if (item.objectName === name)
                return item
            const kids = item.children || []
            for (let i = 0; i < kids.length; ++i) {
                const found = findNamed(kids[i], name)
                if (found)
                    return found
            }
            return null
        }
        function entryItem(barId, entryId) {
            let found = null
            tryVerify(function () {
                found = findNamed(findNamed(window.contentItem, "bar:" + barId), "entry:" + entryId)
                return found !== null && found.visible
            }, 5000, entryId + " on bar " + barId)
            return found
        }
        // The bar and entry that hold the keyboard focus, as "bar/entry".
        function focusedEntry() {
            for (let item = window.activeFocusItem; item; item = item.parent) {
                if (item.objectName.startsWith("entry:")) {
                    for (let bar = item.parent; bar; bar = bar.parent) {
                        if (bar.objectName.startsWith("bar:"))
                            return bar.objectName.slice(4) + "/" + item.objectName.slice(6)
                    }
                }
            }
            return ""
        }
        function seed(bar) {
            bars.addBar(Object.assign({ top: true, kind: "custom", packages: [], right: [], cap: 0,
                                        skip: [] }, bar))
            tryVerify(function () { return findNamed(window.contentItem, "bar:" + bar.id) !== null },
                      5000, "bar " + bar.id + " drawn")
        }
        function currentText() {
            const item = menu.itemAt(menu.currentIndex)
            return item ? item.text : ""
        }
        function openFor(barId, entry) {
            opener.forceActiveFocus(Qt.TabFocusReason)
            menu.openFor(opener, function (rows) { rows.showBarEntry(barId, entry) })
            tryCompare(menu, "opened", true)
        }

        function init() {
            tryCompare(menu, "visible", false)
            barsState.editing = false
            // Saves of the last test may still land: remove until none is left, twice over.
            for (let round = 0; round < 2; ++round) {
                tryVerify(function () {
                    const left = barsState.settings.bars
                    for (let i = 0; i < left.length; ++i)
                        barsState.settings.removeBarFromView(left[i])
                    return left.length === 0
                }, 5000, "bars left: " + JSON.stringify(barsState.settings.bars))
                wait(100)
            }
        }
        function cleanup() {
            if (menu.visible)
                menu.close()
        }

        function test_menuKeys() {
            seed({ id: "k", packages: ["app.a", "app.b", "app.c"] })
            // The first entry cannot move left: the menu starts on the first row it can run.
            openFor("k", "app.a")
            compare(menu.itemAt(0).text, "Move left")
            verify(!menu.itemAt(0).enabled)
            compare(currentText(), "Move right")
            verify(menu.itemAt(menu.currentIndex).activeFocus)
            // Up has no enabled row above it to go to.
            keyClick(Qt.Key_Up)
            compare(currentText(), "Move right")
            keyClick(Qt.Key_Down)
            compare(currentText(), "Pin right")
            keyClick(Qt.Key_Up)
            compare(currentText(), "Move right")
            // Escape closes the menu and gives the focus back to the control that opened it.
            keyClick(Qt.Key_Escape)
            tryCompare(menu, "visible", false)
            tryVerify(function () { return opener.activeFocus }, 5000, "the focus back on the opener")
            compare(bars.barMap("k").packages, ["app.a", "app.b", "app.c"])
        }

        function test_menuRunsRows_data() {
            return [
                { tag: "Return", key: Qt.Key_Return },
                { tag: "Enter", key: Qt.Key_Enter },
                { tag: "Space", key: Qt.Key_Space }
            ]
        }
        function test_menuRunsRows(data) {
            seed({ id: "k", packages: ["app.a", "app.b", "app.c"] })
            openFor("k", "app.a")
            compare(currentText(), "Move right")
            keyClick(data.key)
            tryCompare(menu, "visible", false)
            tryVerify(function () { return String(bars.barMap("k").packages) === "app.b,app.a,app.c" },
                      5000, "app.a moved right: " + bars.barMap("k").packages)
            tryVerify(function () { return opener.activeFocus }, 5000, "the focus back on the opener")
        }

        // Up and Down go to the entry of the next bar nearest to the one left; nothing beyond
        // the first and the last bar.
        function test_upDownAcrossBars() {
            seed({ id: "one", packages: ["app.a", "app.b", "app.c"] })
            seed({ id: "two", packages: ["app.d"] })
            seed({ id: "three", packages: ["app.e", "app.b", "app.c"] })
            // Each bar's entries are drawn before the keys measure them.
            entryItem("three", "app.c")
            entryItem("one", "app.c").forceActiveFocus(Qt.TabFocusReason)
            compare(focusedEntry(), "one/app.c")
            keyClick(Qt.Key_Up)
            compare(focusedEntry(), "one/app.c")
            keyClick(Qt.Key_Down)
            compare(focusedEntry(), "two/app.d")
            keyClick(Qt.Key_Down)
            // From the one entry at the left edge to the left-most entry below.
            compare(focusedEntry(), "three/app.e")
            keyClick(Qt.Key_End)
            compare(focusedEntry(), "three/app.c")
            keyClick(Qt.Key_Down)
            compare(focusedEntry(), "three/app.c")
            keyClick(Qt.Key_Up)
            compare(focusedEntry(), "two/app.d")
            keyClick(Qt.Key_Right)
            keyClick(Qt.Key_Up)
            compare(focusedEntry(), "one/app.a")
        }
    }
}
