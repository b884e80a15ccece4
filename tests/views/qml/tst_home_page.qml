import QtQuick
import QtTest
import Velto.Ui
import VeltoHome
import VeltoHome.Core

// The home page on the real state: listing and searching, the search row, web searches,
// edit mode, pins, heights, pages and goTop.
Item {
    id: root
    width: 800
    height: 600

    Component {
        id: pageComponent
        HomePage {
            anchors.fill: parent
            state: HomeScreenState {}
        }
    }

    SignalSpy { id: pinSpy; signalName: "pinQuestionAsked" }
    SignalSpy { id: saveSpy; signalName: "saveQuestionAsked" }
    SignalSpy { id: messageSpy; signalName: "message" }

    TestCase {
        id: test
        name: "HomePage"
        when: windowShown

        property var page: null
        readonly property var settings: page ? page.state.settings : null

        function findAll(item, predicate, out) {
            out = out || []
            if (!item)
                return out
            if (predicate(item))
                out.push(item)
            const kids = item.children || []
            for (let i = 0; i < kids.length; ++i)
                findAll(kids[i], predicate, out)
            if (item.contentItem && kids.indexOf(item.contentItem) < 0 && item.contentItem !== item)
                findAll(item.contentItem, predicate, out)
            return out
        }
        function visibleNamed(name) {
            return findAll(root.Window.window.contentItem,
                           it => it.visible && it.Accessible.name === name && it.width > 0)
        }

        function init() {
            fixture.resetSettings()
            fixture.clearRecords()
            fixture.setApps(["Good Maps", "Mango", "Good", "Notes", "Calculator"])
            page = createTemporaryObject(pageComponent, root)
            verify(page)
            tryCompare(page.layout, "listedCount", 5, 5000)
        }

        function test_search_filters_and_counts() {
            compare(page.layout.allAppsTitle, "All Apps")
            page.state.search = "  go   MA "
            compare(page.layout.listedCount, 2)
            compare(page.layout.allAppsTitle, "2 found")
            verify(page.layout.searching)
            page.state.search = "   "
            verify(!page.layout.searching)
            compare(page.layout.listedCount, 5)
            page.state.search = "zzz"
            compare(page.layout.allAppsTitle, "0 found")
        }

        function test_search_hides_sections_and_bars_unless_editing() {
            settings.setClockFromView(true)
            tryVerify(() => page.layout.clockShown)
            page.state.search = "mango"
            verify(!page.layout.clockShown)
            page.editMode.startEdit()
            verify(!page.layout.clockShown)
        }

        function test_field_typing_escape_and_clear() {
            const field = page.searchField
            tryVerify(() => field.activeFocus)
            keyClick(Qt.Key_N)
            keyClick(Qt.Key_O)
            compare(page.state.search, "no")
            compare(page.layout.listedCount, 1)
            const clear = visibleNamed("Clear search")
            compare(clear.length, 1)
            keyClick(Qt.Key_Escape)
            compare(page.state.search, "")
            compare(visibleNamed("Clear search").length, 0)
        }

        function test_enter_starts_only_a_single_listed_app() {
            page.searchField.forceActiveFocus()
            page.state.search = "good"
            keyClick(Qt.Key_Return)
            wait(50)
            compare(fixture.launches.length, 0)
            page.state.search = "mango"
            keyClick(Qt.Key_Return)
            tryCompare(fixture.launches, "length", 1)
            compare(fixture.launches[0], fixture.packageOf("Mango"))
            compare(page.state.search, "mango")
        }

        function test_web_search_panel_and_search_web() {
            settings.addWebSearchFromView("news")
            settings.addWebSearchFromView("weather")
            settings.addWebSearchFromView("Weather Today")
            tryCompare(settings.webSearches, "length", 3)
            page.state.search = "weather"
            compare(page.searchRow.webSearchTitle, "Search the web for \"weather\"")
            compare(page.searchRow.historyRows, ["Weather Today"])
            compare(visibleNamed("Search the web for \"weather\"").length, 1)

            page.searchRow.searchWeb("  News  ")
            tryCompare(page.state, "search", "")
            compare(settings.webSearches[0], "News")
            compare(settings.webSearches.indexOf("news"), -1)
            verify(fixture.hostCalls.some(c => c.startsWith("webSearch") && c.indexOf("News") >= 0))
            verify(!page.searchField.activeFocus)
        }

        function test_delete_history_row() {
            settings.addWebSearchFromView("maps of spain")
            page.state.search = "maps"
            tryCompare(page.searchRow.historyRows, "length", 1)
            const del = visibleNamed("Delete this search")
            compare(del.length, 1)
            mouseClick(del[0])
            tryCompare(settings.webSearches, "length", 0)
        }

        function test_edit_mode_without_changes_asks_nothing() {
            saveSpy.target = page.editMode
            saveSpy.clear()
            page.editMode.startEdit()
            verify(page.state.editing)
            verify(visibleNamed("Save and finish editing").length === 1)
            compare(visibleNamed("Edit").length, 0)
            page.editMode.finishEdit()
            verify(!page.state.editing)
            compare(page.state.editSnapshot, null)
            compare(saveSpy.count, 0)
        }

        function test_edit_mode_cancel_restores() {
            saveSpy.target = page.editMode
            messageSpy.target = page.editMode
            saveSpy.clear()
            messageSpy.clear()
            page.editMode.startEdit()
            const pkg = fixture.packageOf("Notes")
            settings.setHiddenFromView(pkg, true)
            settings.addWebSearchFromView("made in edit mode")
            tryVerify(() => settings.isHidden(pkg))
            page.editMode.finishEdit()
            compare(saveSpy.count, 1)
            verify(page.state.editing)
            tryVerify(() => visibleNamed("Save your changes?").length > 0 || visibleNamed("Keep editing").length > 0)
            page.editMode.answer("keep")
            verify(page.state.editing)
            page.editMode.answer("cancel")
            tryVerify(() => !page.state.editing)
            verify(!settings.isHidden(pkg))
            compare(settings.webSearches.indexOf("made in edit mode"), -1)
            compare(messageSpy.count, 1)
            compare(messageSpy.signalArguments[0][0], "Edits cancelled.")
        }

        function test_edit_mode_save_and_dismiss() {
            page.editMode.startEdit()
            settings.setSortFromView("za")
            tryCompare(settings, "sort", "za")
            page.editMode.answer("")
            verify(page.state.editing)
            page.editMode.answer("save")
            verify(!page.state.editing)
            compare(settings.sort, "za")
        }

        function test_go_top_leaves_edit_mode_keeping_edits() {
            page.editMode.startEdit()
            const snapshot = page.state.editSnapshot
            settings.setSortFromView("often")
            page.state.search = "go"
            page.searchField.forceActiveFocus()
            page.state.goTopRequested()
            compare(page.state.search, "")
            verify(!page.state.editing)
            verify(!page.searchField.activeFocus)
            compare(page.state.editSnapshot, snapshot)
            tryCompare(settings, "sort", "often")
        }

        function test_tap_in_normal_and_edit_mode() {
            const tiles = visibleNamed("Mango").filter(t => t.hasOwnProperty("appPackage"))
            compare(tiles.length, 1)
            mouseClick(tiles[0])
            tryCompare(fixture.launches, "length", 1)

            page.editMode.startEdit()
            const tile = visibleNamed("Mango").filter(t => t.hasOwnProperty("appPackage"))[0]
            mouseClick(tile)
            tryVerify(() => settings.isHidden(fixture.packageOf("Mango")))
            compare(fixture.launches.length, 1)
            // Hidden apps stay listed, faded, in edit mode; they leave the list when it ends.
            compare(page.layout.listedCount, 5)
            tryVerify(() => visibleNamed("Mango").filter(t => t.hasOwnProperty("appPackage"))[0].faded)
            page.editMode.answer("save")
            tryCompare(page.layout, "listedCount", 4)
        }

        function test_pin_asks_for_sections_above() {
            pinSpy.target = page.layout
            pinSpy.clear()
            settings.setClockFromView(true)
            settings.setPinnedFromView("clock", false)
            tryVerify(() => !settings.appsPinned && !settings.clockPinned)
            page.layout.requestPin("apps")
            compare(pinSpy.count, 1)
            compare(pinSpy.signalArguments[0][1], "Pin All Apps?")
            compare(pinSpy.signalArguments[0][2],
                    "The sections above it are not pinned. Pinning All Apps will also pin Time and Date.")
            verify(!settings.appsPinned)
            page.layout.confirmPin("apps")
            tryVerify(() => settings.appsPinned && settings.clockPinned)
            // Unpinning never asks and takes the sections below along.
            page.layout.requestPin("clock")
            tryVerify(() => !settings.clockPinned && !settings.appsPinned)
            compare(pinSpy.count, 1)
            compare(page.layout.pinTooltip("apps"), "Pin All Apps")
        }

        function test_height_handle_gestures() {
            page.editMode.startEdit()
            const limit = page.layout.heightLimit
            page.layout.heightDragStarted("apps", 300)
            compare(page.layout.appsHeight, 300)
            page.layout.heightDragged("apps", -1000)
            compare(page.layout.appsHeight, 48)
            page.layout.heightDragged("apps", 5000)
            compare(page.layout.appsHeight, limit)
            page.layout.heightDragEnded()
            compare(page.layout.heightHandleText("apps"), "Drag to set the height \u00B7 double tap for auto")
            page.layout.heightReset("apps")
            compare(page.layout.appsHeight, -1)
            compare(page.layout.heightHandleText("apps"), "Drag to set the height")
        }

        function test_apps_modes_sheet() {
            settings.setHiddenFromView(fixture.packageOf("Good"), true)
            page.openAppsModes()
            tryVerify(() => visibleNamed("Show All Apps").length > 0)
            compare(visibleNamed("Show All Apps")[0].subtitle, "Hidden apps (1) show too")
            compare(visibleNamed("Counting only apps opened from here").length, 0)
            mouseClick(visibleNamed("Sort Used Most Recently")[0])
            tryCompare(settings, "sort", "recent")
            tryVerify(() => visibleNamed("Counting only apps opened from here").length === 1)
            mouseClick(visibleNamed("Show All Apps")[0])
            tryVerify(() => settings.showHiddenApps)
            tryCompare(page.layout, "listedCount", 5)
            HomeLayout.closePopups(page)
            tryVerify(() => visibleNamed("Show All Apps").length === 0)
        }

        function test_pages_and_jump_back() {
            const labels = []
            for (let i = 0; i < 45; ++i)
                labels.push("App " + (100 + i))
            fixture.setApps(labels)
            page.state.refresh(true)
            tryCompare(page.layout, "listedCount", 45, 5000)
            const pages = findAll(page, it => it.objectName === "appPages")[0]
            verify(pages)
            verify(pages.geometry.pages > 1)
            const last = pages.geometry.pages - 1
            pages.showPage(last)
            compare(pages.currentPage, last)
            compare(visibleNamed("Page " + (last + 1)).length, 1)
            page.state.search = "App 100"
            tryCompare(pages, "currentPage", 0)
            compare(pages.geometry.pages, 1)
            compare(visibleNamed("Page 1").length, 0)
        }

        function test_drop_zones_show_while_dragging() {
            const zones = findAll(page, it => it.objectName === "dropZones")[0]
            verify(!zones.visible)
            page.state.dragging = true
            verify(zones.visible)
            compare(visibleNamed("Remove from bar").length, 0)
            compare(visibleNamed("Hide Icon").length, 1)
            compare(visibleNamed("App Info").length, 1)
            page.state.barDrag = { bar: "b1", entry: "top:refresh" }
            compare(visibleNamed("Remove from bar").length, 1)
            page.state.barDrag = null
            page.state.dragging = false
        }
    }

    TestCase {
        name: "Badge"
        Component { id: badgeComponent; Badge {} }
        function test_texts_data() {
            return [{ tag: "none", count: 0, text: "", shown: false },
                    { tag: "99", count: 99, text: "99", shown: true },
                    { tag: "100", count: 100, text: "99+", shown: true }]
        }
        function test_texts(data) {
            const badge = createTemporaryObject(badgeComponent, root, { count: data.count })
            compare(badge.text, data.text)
            compare(badge.visible, data.shown)
            verify(badge.width >= 20)
        }
    }
}
