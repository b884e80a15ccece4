import QtQuick
import QtQuick.Controls
import QtTest
import Velto.Ui
import VeltoHome
import VeltoHome.Core

Item {
    id: root
    width: 600
    height: 1400

    StackView {
        id: stack
        anchors.fill: parent
        initialItem: Item {}
        Component.onCompleted: NavHistory.navigatorKey = stack
    }

    Component { id: pageComponent; SettingsPage {} }

    // What the page tells the snack bar.
    QtObject {
        id: snackBar
        property var shown: []
        function show(message, durationMs) { shown = shown.concat([message]) }
        function hideCurrent() {}
        Component.onCompleted: NavHistory.snackBar = snackBar
    }

    TestCase {
        name: "SettingsPage"
        when: windowShown

        property var result: "none"

        // A failed test leaves no dialog or page behind for the next one.
        function cleanup() {
            const open = () => find(root.Window.contentItem, i => i.veltoPopup !== undefined
                                    && i.veltoPopup !== null && i.veltoPopup.visible)
            if (open())
                open().veltoPopup.close()
            tryVerify(() => open() === null)
            if (stack.depth > 1 && !stack.busy)
                NavHistory.pop()
            tryVerify(() => stack.depth === 1 && !stack.busy)
            fakeHost.setPresent(false)
        }

        function open() {
            result = "none"
            NavHistory.push(pageComponent, { installedIds: ["a.desktop"], usageKnown: false },
                            function (r) { result = r })
            tryVerify(() => stack.depth === 2 && !stack.busy)
            return stack.currentItem
        }
        function close() {
            if (stack.depth > 1)
                NavHistory.pop()
            tryVerify(() => stack.depth === 1 && !stack.busy)
        }
        function rowsOf(page) {
            const out = []
            const walk = item => {
                if (item.visible === false)
                    return
                if ((item.Accessible.role === Accessible.ListItem
                     || item.Accessible.role === Accessible.CheckBox) && item.title !== undefined)
                    out.push(item)
                for (let i = 0; i < item.children.length; ++i)
                    walk(item.children[i])
            }
            walk(page)
            return out
        }
        function row(page, title) {
            return rowsOf(page).find(r => r.title === title)
        }

        function test_rowsInOrder() {
            const page = open()
            compare(rowsOf(page).map(r => r.title), [
                "Edit home screen", "Refresh home screen", "Notification badges",
                "Show the flashlight button", "Show the Edit button", "Show the refresh button",
                "Show the Android Settings button", "Show the clock",
                "Show hidden apps again", "Usage access", "Web search engine", "Restore default Quick Launch Bars",
                "Change home screen app"])
            // "App size" heads the slider and takes no focus, so it is no row here.
            // Accessibility: every row by its title, every switch and the slider by theirs.
            for (const r of rowsOf(page))
                compare(r.Accessible.name, r.title)
            const switches = rowsOf(page).filter(r => r.trailing !== null && r.trailing !== undefined)
            compare(switches.length, 5)
            // A switch row is one check box named by its title; its switch stays out of the tree.
            for (const r of switches) {
                compare(r.Accessible.role, Accessible.CheckBox)
                compare(r.Accessible.name, r.title)
            }
            const slider = findNamed(page, "appSizeSlider").slider
            compare(slider.Accessible.role, Accessible.Slider)
            verify(slider.Accessible.name.startsWith("App size"), slider.Accessible.name)
            compare(row(page, "Notification badges").subtitle,
                    "Off: needs notification access. Tap to turn it on")
            compare(row(page, "Usage access").subtitle, "Not allowed: they count only apps opened from here")
            close()
        }

        function test_clockSwitchStoresAtOnce() {
            const page = open()
            const clockRow = row(page, "Show the clock")
            verify(!HomeSettings.showClock)
            mouseClick(clockRow)
            tryCompare(HomeSettings, "showClock", true)
            verify(clockRow.value)
            mouseClick(clockRow)
            tryCompare(HomeSettings, "showClock", false)
            close()
        }

        function test_hiddenAppsRow() {
            const page = open()
            const hiddenRow = row(page, "Show hidden apps again")
            compare(hiddenRow.subtitle, "No apps hidden")
            verify(!hiddenRow.enabled)
            HomeSettings.setHiddenFromView("a.desktop", true)
            HomeSettings.setHiddenFromView("b.desktop", true)
            HomeSettings.setHiddenFromView("c.desktop", true)
            tryCompare(hiddenRow, "subtitle", "3 hidden. Hide apps with Edit, top right.")
            verify(hiddenRow.enabled)
            mouseClick(hiddenRow)
            tryCompare(hiddenRow, "enabled", false)
            compare(HomeSettings.hidden, [])
            close()
        }

        function test_results() {
            let page = open()
            mouseClick(row(page, "Edit home screen"))
            tryCompare(this, "result", true)
            page = open()
            mouseClick(row(page, "Refresh home screen"))
            tryCompare(this, "result", "refresh")
            open()
            close()
            compare(result, undefined)
        }

        function test_appSizePreviewFollowsTheScale() {
            const page = open()
            const preview = findNamed(page, "previewIcon")
            const before = HomeSettings.appScale
            compare(preview.width, 56 * before)
            page.pageState.setScale(1.5)
            compare(preview.width, 56 * 1.5)
            compare(preview.radius, 56 * 1.5 / 4.5)
            page.pageState.setScale(before)
            page.pageState.scaleEnd()
            close()
        }

        function find(item, pred) {
            if (!item)
                return null
            if (pred(item))
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = find(item.children[i], pred)
                if (found)
                    return found
            }
            return null
        }

        function test_appSizeSliderWritesOnceOnRelease() {
            const page = open()
            const slider = findNamed(page, "appSizeSlider").slider
            const preview = findNamed(page, "previewIcon")
            const before = HomeSettings.appScale
            wait(300) // the writes of earlier changes end first
            const writes = testClock.preferencesWrites()
            const y = slider.height / 2
            mousePress(slider, slider.width - 10, y)
            for (let x = slider.width - 20; x >= slider.width / 2; x -= 30)
                mouseMove(slider, x, y)
            const live = HomeSettings.appScale
            verify(live !== before)
            compare(preview.width, 56 * live)
            wait(50)
            compare(testClock.preferencesWrites(), writes, "nothing written while the thumb moves")
            mouseRelease(slider, slider.width / 2, y)
            tryVerify(() => testClock.preferencesWrites() === writes + 1)
            page.pageState.setScale(before)
            page.pageState.scaleEnd()
            close()
        }

        function test_hostRowsAskTheHost() {
            fakeHost.setPresent(true)
            fakeHost.clear()
            const page = open()
            const usage = row(page, "Usage access")
            mouseClick(usage)
            mouseClick(row(page, "Change home screen app"))
            tryCompare(fakeHost, "calls", ["askUsage", "homeSettings"])
            // The subtitle keeps the value the page was opened with.
            compare(usage.subtitle, "Not allowed: they count only apps opened from here")
            close()
            fakeHost.setPresent(false)
        }

        function test_restoringDefaultBars() {
            const page = open()
            const bars = JSON.stringify(HomeSettings.bars)
            // The host refuses: the bars stay as they are and nothing is said.
            fakeHost.setPresent(true)
            fakeHost.refuse("defaultApps")
            fakeHost.clear()
            mouseClick(row(page, "Restore default Quick Launch Bars"))
            tryVerify(() => fakeHost.count("defaultApps") === 1)
            wait(50)
            compare(snackBar.shown, [])
            compare(JSON.stringify(HomeSettings.bars), bars)
            // A host that names the default apps: the bars are replaced and the page says so.
            fakeHost.answer("defaultApps", { phone: "", sms: "", camera: "" })
            mouseClick(row(page, "Restore default Quick Launch Bars"))
            tryCompare(snackBar, "shown", ["Default Quick Launch Bars restored"])
            fakeHost.setPresent(false)
            close()
        }

        function test_badgesRowAsksForAccess() {
            const page = open()
            mouseClick(row(page, "Notification badges"))
            let dialog = null
            tryVerify(() => (dialog = find(root.Window.contentItem,
                                           i => i.actions !== undefined && i.content !== undefined
                                                && i.title === "Notification badges")) !== null)
            compare(dialog.content, "To show how many notifications each app has, the home screen needs notification access. It only counts them: it never reads, keeps or sends what they say. Turn it on for Velto Suite Home Screen on the next page; turn it off there any time.")
            compare(dialog.actions.map(a => a.text), ["Not now", "Continue"])
            keyClick(Qt.Key_Escape)
            tryVerify(() => find(root.Window.contentItem, i => i.actions !== undefined
                                 && i.title === "Notification badges") === null)
            compare(row(page, "Notification badges").subtitle,
                    "Off: needs notification access. Tap to turn it on")
            close()
        }

        function findNamed(item, name) {
            if (!item)
                return null
            if (item.objectName === name)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = findNamed(item.children[i], name)
                if (found)
                    return found
            }
            return null
        }
    }
}
