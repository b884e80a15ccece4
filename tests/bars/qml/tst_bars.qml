import QtQuick
import QtQuick.Controls
import QtTest
import Velto.Ui
import VeltoHome
import VeltoHome.Core

// The bars on the real state: drags of real entries onto real bars, adding and changing bars
// through the real menu, editor page and dialogs, and what automatic bars show.
//
// The root sits at the window's origin and the bars at its left edge, so a root x is a bar-local
// x. Drags here are in-window drags of a picture (the platform's drag cannot be driven without a
// display); the whole program's test drags real entries with the pointer.
Item {
    id: root
    width: 1200
    height: 700

    BarController {
        id: bars
        state: barsState
    }

    StackView {
        id: stack
        anchors.fill: parent
        initialItem: Column {
            AddBarButton {
                id: addTop
                width: root.width
                controller: bars
                atTop: true
            }
            BarsColumn {
                id: topBars
                width: root.width
                controller: bars
                bars: barsState.settings.bars
            }
        }
    }

    // The dragged picture of an in-window drag, grabbed 30 pixels from its left edge (a pointer
    // on the bar may carry the picture past its left end).
    Item {
        id: mover
        property string payload: ""
        width: 44
        height: 44
        Drag.dragType: Drag.Internal
        Drag.keys: ["text/plain"]
        Drag.mimeData: ({ "text/plain": mover.payload })
        Drag.hotSpot: Qt.point(30, 22)
        Drag.supportedActions: Qt.MoveAction
    }

    TestCase {
        id: test
        name: "Bars"
        when: windowShown

        readonly property var window: root.Window.window

        // The first visible item under `item` whose text, title or tooltip is `text`.
        function find(item, text) {
            if (!item || item.visible === false)
                return null
            if (item.text === text || item.title === text || item.tooltip === text || item.toolTip === text)
                return item
            const kids = item.children || []
            for (let i = 0; i < kids.length; ++i) {
                const found = find(kids[i], text)
                if (found)
                    return found
            }
            return null
        }
        // Popups live in the window's overlay, pages in the stack: look in both.
        function findAnywhere(text) {
            return find(root.Overlay.overlay, text) || find(window.contentItem, text)
        }
        function waitFor(text) {
            let found = null
            tryVerify(function () { found = findAnywhere(text); return found !== null }, 5000,
                      "nothing shows " + text)
            return found
        }
        function tap(text) {
            const item = waitFor(text)
            // Sheets and dialogs slide in: let them settle where they stay.
            wait(250)
            mouseClick(item)
            return item
        }
        function openPopups() {
            const kids = root.Overlay.overlay.children
            let open = 0
            for (let i = 0; i < kids.length; ++i)
                open += kids[i].visible ? 1 : 0
            return open
        }
        function barCount() {
            return barsState.settings.bars.length
        }
        function stored(id) {
            return bars.barMap(id)
        }
        function barItem(id) {
            return findNamed(window.contentItem, "bar:" + id)
        }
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
        function entriesOf(id) {
            const list = []
            collect(barItem(id), list)
            list.sort(function (a, b) { return a.mapToItem(root, 0, 0).x - b.mapToItem(root, 0, 0).x })
            return list.map(function (entry) { return entry.entryId })
        }
        function collect(item, list) {
            if (!item || item.visible === false)
                return
            if (item.entryId !== undefined && item.objectName.startsWith("entry:"))
                list.push(item)
            const kids = item.children || []
            for (let i = 0; i < kids.length; ++i)
                collect(kids[i], list)
        }
        function entryItem(barId, entryId) {
            let found = null
            tryVerify(function () {
                const list = []
                collect(barItem(barId), list)
                found = list.find(function (entry) { return entry.entryId === entryId }) || null
                return found !== null
            }, 5000, entryId + " on bar " + barId)
            return found
        }
        function waitEntries(id, expected) {
            tryVerify(function () { return String(entriesOf(id)) === String(expected) }, 5000,
                      "bar " + id + " shows " + entriesOf(id))
        }
        function waitStored(id, key, value) {
            tryVerify(function () { return stored(id)[key] === value }, 5000,
                      id + "." + key + " is " + stored(id)[key] + ", not " + value)
        }
        function seed(bar) {
            const full = Object.assign({ top: true, packages: [], right: [], cap: 0, skip: [] }, bar)
            bars.addBar(full)
            tryVerify(function () { return barItem(bar.id) !== null }, 5000, "bar " + bar.id + " drawn")
        }

        // A drag of `payload` whose picture's left edge goes to root x - 22, so that the drop is
        // at x, at the height y. From a bar (`fromBar`), the drag starts and ends the way a bar
        // entry's does: the controller learns its source and takes it off when nobody took it.
        function dragTo(payload, fromBar, x, y) {
            mover.payload = payload
            mover.x = 1100
            mover.y = 650
            if (fromBar)
                bars.entryDragStarted(fromBar, payload)
            else
                barsState.dragging = true
            mover.Drag.active = true
            mover.x = (x - 22) / 2
            mover.y = y / 2
            mover.x = x - 22
            mover.y = y - mover.Drag.hotSpot.y
            const action = mover.Drag.drop()
            mover.Drag.active = false
            if (fromBar)
                bars.entryDragEnded(action !== Qt.IgnoreAction)
            else
                barsState.dragging = false
            tryCompare(barsState, "dragging", false)
        }
        // The vertical middle of a bar in root coordinates.
        function barY(id) {
            // The column places a new bar at its next polish.
            waitForItemPolished(topBars)
            return barItem(id).mapToItem(root, 0, 28).y
        }

        function initTestCase() {
            NavHistory.navigatorKey = stack
            tryCompare(barsState.apps, "count", 5)
        }
        // A failed test must not leave its popups or pages to the next.
        function cleanup() {
            for (let i = 0; i < 3 && openPopups() > 0; ++i) {
                keyClick(Qt.Key_Escape)
                wait(200)
            }
            while (stack.depth > 1)
                stack.pop()
            window.width = root.width
        }
        function init() {
            tryVerify(function () { return openPopups() === 0 }, 5000, "popups closed")
            tryCompare(stack, "depth", 1)
            // The page slides back in after the editor closes.
            tryCompare(stack, "busy", false)
            tryVerify(function () { return addTop.mapToItem(root, 0, 0).x === 0 }, 5000, "the page in place")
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

        // Drops of a real entry at the drop positions that matter: halves round away from zero,
        // the index is clamped to the end, and the right third pins the entry to the right.
        function test_dropPosition_data() {
            return [
                { tag: "x 8: first", entry: "app.d", x: 8, packages: ["app.d", "app.a", "app.b", "app.c"], right: ["app.e"] },
                { tag: "x 30: half rounds up", entry: "app.d", x: 30, packages: ["app.a", "app.d", "app.b", "app.c"], right: ["app.e"] },
                { tag: "x 52: second", entry: "app.d", x: 52, packages: ["app.a", "app.d", "app.b", "app.c"], right: ["app.e"] },
                { tag: "x 700: the end", entry: "app.a", x: 700, packages: ["app.b", "app.c", "app.d", "app.a"], right: ["app.e"] },
                { tag: "x 850: right third", entry: "app.d", x: 850, packages: ["app.a", "app.b", "app.c"], right: ["app.e", "app.d"] }
            ]
        }
        function test_dropPosition(data) {
            // The entry leaves the left group first; app.e stays pinned to the right.
            seed({ id: "c", kind: "custom", packages: ["app.a", "app.b", "app.c", "app.d"], right: ["app.e"] })
            compare(barItem("c").width, 1200)
            dragTo(data.entry, "c", data.x, barY("c"))
            tryVerify(function () { return String(stored("c").packages) === String(data.packages) }, 5000,
                      "packages " + stored("c").packages)
            compare(stored("c").right, data.right)
        }

        function test_dragsBetweenBarsAndOffBars() {
            seed({ id: "c", kind: "custom", packages: ["app.a"] })
            seed({ id: "o", kind: "often", pinLeft: "app.b" })
            // The left pin of the automatic bar dropped on the custom bar: it joins the custom
            // bar and leaves the pin of its source.
            dragTo("app.b", "o", 200, barY("c"))
            tryVerify(function () { return !stored("o").pinLeft }, 5000, JSON.stringify(stored("o")) + JSON.stringify(stored("c")))
            compare(stored("c").packages, ["app.a", "app.b"])
            // An app tile dropped on the right half of the automatic bar fixes it right.
            dragTo("app.e", "", 900, barY("o"))
            waitStored("o", "pinRight", "app.e")
            // Let go where nothing takes it: the entry leaves its bar.
            dragTo("app.a", "c", 600, 600)
            tryVerify(function () { return String(stored("c").packages) === "app.b" }, 5000,
                      "left " + stored("c").packages)
        }

        function test_noDragsInEditMode() {
            seed({ id: "c", kind: "custom", packages: ["app.a"] })
            barsState.editing = true
            const entry = entryItem("c", "app.a")
            mousePress(entry)
            wait(650)
            mouseMove(root, 300, barY("c"), -1, Qt.LeftButton)
            mouseRelease(root, 300, barY("c"))
            compare(barsState.dragging, false)
            compare(stored("c").packages, ["app.a"])
            // Edit mode: the caption and the two buttons with their tooltips.
            verify(findAnywhere("Custom") !== null)
            // The edit buttons are named by their tooltips.
            compare(findAnywhere("Change this bar").Accessible.name, "Change this bar")
            compare(findAnywhere("Remove this bar").Accessible.name, "Remove this bar")
            tap("Remove this bar")
            tryVerify(function () { return barCount() === 0 })
        }

        // Accessibility: every entry names its app or top button and is a button.
        function test_entriesAreNamed() {
            seed({ id: "c", kind: "custom", packages: ["app.a", "top:refresh"], right: ["gone.app"] })
            waitEntries("c", ["app.a", "top:refresh"])
            const app = entryItem("c", "app.a")
            compare(app.Accessible.role, Accessible.Button)
            compare(app.Accessible.name, "Alpha")
            compare(entryItem("c", "top:refresh").Accessible.name, "Refresh")
            // The unknown id shows nothing but stays in the record.
            compare(stored("c").right, ["gone.app"])
            compare(addTop.Accessible.name, "Add Quick Launch Bar at the top")
        }

        // Cap 5 with only 3 apps ever used: those 3 show between the ends, most used first.
        function test_automaticBarShowsUsedApps() {
            barsState.launch("app.c")
            barsState.launch("app.c")
            barsState.launch("app.a")
            barsState.launch("app.b")
            barsState.launch("app.b")
            barsState.launch("app.b")
            tryVerify(function () { return barsState.useOf("app.b").count === 3 })
            seed({ id: "o", kind: "often", cap: 5, pinLeft: "app.e", pinRight: "app.d" })
            waitEntries("o", ["app.e", "app.b", "app.c", "app.a", "app.d"])
            // Fewer apps than the cap and no hint: the middle is not empty.
            compare(findAnywhere("Fills as you use apps"), null)
        }

        function test_customBarThroughTheEditor() {
            mouseClick(addTop)
            tap("Custom Quick Launch")
            waitFor("Quick Launch Bar apps")
            waitFor("None yet: tap the blue arrow by an app below, or drag an app onto the right third of the bar.")
            // Add Beta, pin Gamma to the right, add the refresh button.
            tap("Beta")
            let gammaRow = waitFor("Gamma")
            while (gammaRow && gammaRow.title !== "Gamma")
                gammaRow = gammaRow.parent
            mouseClick(find(gammaRow, "Pin to the right"))
            tap("Refresh")
            tap("Done")
            tryVerify(function () { return barCount() === 1 })
            const bar = barsState.settings.bars[0]
            compare(bar.kind, "custom")
            compare(bar.top, true)
            compare(bar.packages, ["app.b", "top:refresh"])
            compare(bar.right, ["app.c"])
        }

        // The editor's rows move with Alt+Up and Alt+Down and leave with Delete, from the keyboard
        // alone; a moved row keeps the focus, so the next key moves it again.
        function test_editorRowsMoveFromTheKeyboard() {
            seed({ id: "c", kind: "custom", packages: ["app.a", "app.b", "app.c"] })
            barsState.editing = true
            tap("Change this bar")
            tap("Custom Quick Launch")
            waitFor("Quick Launch Bar apps")
            let gamma = null
            tryVerify(function () { gamma = find(stack.currentItem, "Gamma"); return gamma !== null })
            gamma.forceActiveFocus()
            compare(gamma.Accessible.description, "3 of 3")
            keyClick(Qt.Key_Up, Qt.AltModifier)
            compare(gamma.index, 1)
            verify(gamma.activeFocus)
            keyClick(Qt.Key_Up, Qt.AltModifier)
            compare(gamma.index, 0)
            compare(gamma.Accessible.description, "1 of 3")
            keyClick(Qt.Key_Up, Qt.AltModifier) // already first
            compare(gamma.index, 0)
            keyClick(Qt.Key_Down, Qt.AltModifier)
            compare(gamma.index, 1)
            find(stack.currentItem, "Beta").forceActiveFocus()
            keyClick(Qt.Key_Delete)
            tap("Done")
            tryVerify(function () { return JSON.stringify(stored("c").packages) === '["app.a","app.c"]' },
                      5000, "stored " + JSON.stringify(stored("c").packages))
        }

        function test_leavingTheEditorAddsNothing() {
            mouseClick(addTop)
            tap("Custom Quick Launch")
            waitFor("Quick Launch Bar apps")
            tap("Alpha")
            tap("Back")
            tryCompare(stack, "depth", 1)
            wait(50)
            compare(barCount(), 0)
        }

        // Turning a custom bar automatic and back offers its old entries again; cancelling the
        // editor on the way back keeps the automatic bar.
        function test_changingTheKindKeepsTheOtherFields() {
            seed({ id: "c", kind: "custom", packages: ["app.a"], right: ["app.b"] })
            barsState.editing = true
            tap("Change this bar")
            tap("Automatic: Recently Used")
            tap("Save")
            waitStored("c", "kind", "recent")
            compare(stored("c").packages, ["app.a"])
            tap("Change this bar")
            tap("Custom Quick Launch")
            waitFor("Quick Launch Bar apps")
            tryVerify(function () { return find(stack.currentItem, "Take off the bar") !== null })
            tap("Back")
            tryCompare(stack, "depth", 1)
            compare(stored("c").kind, "recent")
            tap("Change this bar")
            tap("Custom Quick Launch")
            tap("Done")
            waitStored("c", "kind", "custom")
            compare(stored("c").packages, ["app.a"])
            compare(stored("c").right, ["app.b"])
        }

        // A 1000-pixel screen: (976 - 24) / 44 gives 21 apps; the slider stops at 20; saving
        // untouched stores cap 0.
        function test_automaticBarOnA1000PixelScreen() {
            const width = window.width
            window.width = 1000
            mouseClick(addTop)
            tap("Automatic: Most Frequently Used")
            waitFor("Automatic Quick Launch Bar")
            waitFor("Number of apps: 21")
            waitFor("About 21 fit without scrolling")
            compare(findNamed(root.Overlay.overlay, "numberSlider").value, 21)
            compare(findNamed(root.Overlay.overlay, "numberSlider").slider.value, 20)
            verify(!findNamed(root.Overlay.overlay, "moreThanFit").visible)
            tap("Save")
            tryVerify(function () { return barCount() === 1 })
            compare(barsState.settings.bars[0].cap, 0)
            compare(barsState.settings.bars[0].kind, "often")
            window.width = width
        }

        function test_automaticBarThroughTheDialog() {
            const width = window.width
            window.width = 1000
            mouseClick(addTop)
            tap("Automatic: Recently Used")
            waitFor("Automatic Quick Launch Bar")
            // A left pin takes room from the middle: 20 fit.
            tap("Fix Selected App To Bottom Left")
            tap("Alpha")
            waitFor("About 20 fit without scrolling")
            // The number was never set: it follows the fit down, with no warning.
            waitFor("Number of apps: 20")
            verify(!findNamed(root.Overlay.overlay, "moreThanFit").visible)
            // The right end: dismissing the picker keeps it empty, then "None" keeps it empty.
            tap("Fix Selected App To Bottom Right")
            waitFor("Fix to the right end")
            keyClick(Qt.Key_Escape)
            tryVerify(function () { return findAnywhere("Fix to the right end") === null })
            tap("Fix Selected App To Bottom Left")
            waitFor("Fix to the left end")
            keyClick(Qt.Key_Escape)
            tryVerify(function () { return findAnywhere("Fix to the left end") === null })
            // "None" clears a pin: the right end, set and cleared again.
            tap("Fix Selected App To Bottom Right")
            tap("Gamma")
            waitFor("About 19 fit without scrolling")
            tap("Fix Selected App To Bottom Right")
            // The picker's own "None", in its list's header (the dialog behind says "None" too).
            const picker = waitFor("Fix to the right end")
            wait(250)
            mouseClick(find(picker.headerItem, "None"))
            waitFor("About 20 fit without scrolling")
            tap("Save")
            tryVerify(function () { return barCount() === 1 })
            const bar = barsState.settings.bars[0]
            compare(bar.kind, "recent")
            compare(bar.pinLeft, "app.a")
            compare(bar.pinRight, undefined)
            // Never set, so the bar keeps following the fit: not the fit before the pin as a
            // fixed count, which would leave apps off screen.
            compare(bar.cap, 0)
            // Its row starts with the pin.
            tryVerify(function () { return entriesOf(bar.id)[0] === "app.a" }, 5000, "row " + entriesOf(bar.id))
            window.width = width
        }

        function test_cancelledFlowsAddNothing() {
            mouseClick(addTop)
            tap("Automatic: Most Frequently Used")
            tap("Cancel")
            tryVerify(function () { return openPopups() === 0 })
            // The kind menu dismissed.
            mouseClick(addTop)
            waitFor("Custom Quick Launch")
            keyClick(Qt.Key_Escape)
            tryVerify(function () { return openPopups() === 0 })
            wait(50)
            compare(barCount(), 0)
        }
    }
}
