import QtQuick
import QtQuick.Controls
import QtTest
import Velto.Ui
import VeltoHome
import VeltoHome.Core

// The home page on the real state and settings, with a fake plugin giving the apps and a host
// that answers every call with an error: listing and searching, the search row and web
// searches, tiles in both modes, pins, heights, the "All Apps" sheet, pages, drop zones, edit
// mode and goTop. Controls are found the way assistive technology finds them: by role and name.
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
    SignalSpy { id: frameSpy; signalName: "frameSwapped" }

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
            const kids = []
            const list = item.children || []
            for (let i = 0; i < list.length; ++i)
                kids.push(list[i])
            if (item.contentItem && item.contentItem !== item && kids.indexOf(item.contentItem) < 0)
                kids.push(item.contentItem)
            for (let i = 0; i < kids.length; ++i)
                findAll(kids[i], predicate, out)
            return out
        }
        function shownOnPage(it) {
            for (let p = it; p; p = p.parent) {
                if (!p.visible || p.opacity === 0)
                    return false
            }
            return it.width > 0 && it.height > 0
        }
        // Every shown item that assistive technology would announce with this name.
        function visibleNamed(name, role) {
            return findAll(root.Window.window.contentItem,
                           it => it.Accessible.name === name
                                 && (role === undefined || it.Accessible.role === role)
                                 && shownOnPage(it))
        }
        function chain(it) {
            let out = ""
            for (let p = it; p; p = p.parent)
                out += p + " v=" + p.visible + " o=" + p.opacity + " " + p.width + "x" + p.height + "; "
            return out
        }
        // Waits until exactly one such item is shown, and gives it.
        function one(name, role) {
            tryVerify(() => visibleNamed(name, role).length === 1, 5000,
                      "one shown item named " + name + ", not " + visibleNamed(name, role)
                      + " (all: " + findAll(root.Window.window.contentItem, it => it.Accessible.name === name).map(chain) + ")")
            return visibleNamed(name, role)[0]
        }
        function none(name, role) {
            tryVerify(() => visibleNamed(name, role).length === 0, 5000, "nothing named " + name)
        }
        // Waits until the popup holding this name has closed and gone, dimmer and all.
        function gone(name) {
            tryVerify(() => findAll(root.Window.window.contentItem,
                                    it => it.Accessible.name === name).length === 0, 5000,
                      "popup closed: " + name)
            tryVerify(() => popupsShown() === 0, 5000, "no popup left")
        }
        // The popup that shows this item (its content carries `veltoPopup`).
        function popupOf(item) {
            for (let p = item; p; p = p.parent) {
                if (p.veltoPopup)
                    return p.veltoPopup
            }
            return null
        }
        function appTile(label) {
            tryVerify(() => visibleNamed(label, Accessible.Button)
                      .filter(t => t.appPackage !== undefined).length === 1, 5000, "tile " + label)
            return visibleNamed(label, Accessible.Button).filter(t => t.appPackage !== undefined)[0]
        }
        // Clicks an item once its layout has settled and drawn.
        function click(item) {
            waitForItemPolished(page)
            waitForItemPolished(item)
            waitForRendering(item)
            mouseClick(item)
        }

        function init() {
            fixture.resetSettings()
            fixture.clearRecords()
            fixture.setApps(["Good Maps", "Mango", "Good", "Notes", "Calculator"])
            page = createTemporaryObject(pageComponent, root)
            verify(page)
            tryVerify(() => popupsShown() === 0, 5000)
            tryCompare(page.layout, "listedCount", 5, 5000)
            // The Edit button is off by default; the tests reach edit mode through it.
            settings.setTopButtonsFromView(undefined, undefined, true, undefined)
            tryVerify(() => settings.showEdit)
        }
        function popupsShown() {
            const kids = root.Overlay.overlay ? root.Overlay.overlay.children : []
            let shown = 0
            for (let i = 0; i < kids.length; ++i)
                shown += kids[i].visible ? 1 : 0
            return shown
        }
        // Every test starts and ends without popups: a closing one still takes the pointer.
        function cleanup() {
            page.layout.closePopups(page)
            tryVerify(() => popupsShown() === 0, 5000, "popups closed")
        }

        function test_search_filters_and_counts() {
            compare(page.layout.allAppsTitle, "All Apps")
            page.state.search = "  go   MA "
            compare(page.layout.listedCount, 2)
            one("Good Maps", Accessible.Button)
            one("Mango", Accessible.Button)
            none("Good", Accessible.Button)
            one("2 found")
            verify(page.layout.searching)
            page.state.search = "   "
            verify(!page.layout.searching)
            compare(page.layout.listedCount, 5)
            none("Clear search")
            // Nothing matches: "0 found", and the grid holds only the tool tiles.
            page.state.search = "zzz"
            one("0 found")
            compare(page.tiles.count, settings.tools.length)
        }

        function test_search_hides_sections_and_bars_unless_editing() {
            settings.setClockFromView(true)
            settings.addBarFromView({ id: "t1", top: true, kind: "custom", packages: [], cap: 0 })
            settings.addBarFromView({ id: "b1", top: false, kind: "custom", packages: [], cap: 0 })
            tryVerify(() => page.layout.clockShown)
            tryVerify(() => page.layout.topBars.length + page.layout.bottomBars.length > 0)
            const bars = page.layout.topBars.length + page.layout.bottomBars.length
            page.state.search = "mango"
            verify(!page.layout.clockShown)
            compare(page.layout.topBars.length + page.layout.bottomBars.length, 0)
            page.editMode.startEdit()
            verify(!page.layout.clockShown)
            compare(page.layout.topBars.length + page.layout.bottomBars.length, bars)
        }

        function test_field_focused_at_start_typing_escape_and_clear() {
            const field = page.searchField
            tryVerify(() => field.activeFocus, 5000, "the field takes the focus at start")
            keyClick(Qt.Key_N)
            keyClick(Qt.Key_O)
            compare(page.state.search, "no")
            compare(page.layout.listedCount, 1)
            one("Clear search", Accessible.Button)
            keyClick(Qt.Key_Escape)
            compare(page.state.search, "")
            none("Clear search")
            // The clear button empties the field.
            keyClick(Qt.Key_M)
            click(one("Clear search", Accessible.Button))
            compare(page.state.search, "")
        }

        // The keyboard inside the results: in the pages (the default) and in the scrolling grid,
        // Down from the field focuses the first tile, the arrows move, Enter starts the app,
        // Up from the first row and Escape go back to the field.
        function test_keys_walk_the_results_data() {
            return [{ tag: "pages", pinned: true }, { tag: "grid", pinned: false }]
        }
        function test_keys_walk_the_results(data) {
            settings.setPinnedFromView("apps", data.pinned)
            tryVerify(() => settings.appsPinned === data.pinned)
            tryVerify(() => findAll(page, it => it.objectName === (data.pinned ? "appPages" : "appGrid"))
                      .length === 1)
            const field = page.searchField
            const focused = () => root.Window.activeFocusItem
            const focusedName = () => focused() ? focused().Accessible.name : ""
            field.forceActiveFocus()
            appTile("Calculator")
            keyClick(Qt.Key_Down)
            compare(focusedName(), "Calculator")
            keyClick(Qt.Key_Right)
            compare(focusedName(), "Good")
            keyClick(Qt.Key_End)
            compare(focusedName(), "Notes")
            keyClick(Qt.Key_Home)
            keyClick(Qt.Key_Right)
            keyClick(Qt.Key_Return)
            tryCompare(fixture.launches, "length", 1)
            compare(fixture.launches[0], fixture.packageOf("Good"))
            keyClick(Qt.Key_Up)
            verify(field.activeFocus)
            keyClick(Qt.Key_Tab)
            compare(focusedName(), "Calculator")
            keyClick(Qt.Key_Escape)
            verify(field.activeFocus)
            compare(page.state.search, "")
        }

        function test_enter_starts_only_a_single_listed_app() {
            page.searchField.forceActiveFocus()
            page.state.search = "good"
            keyClick(Qt.Key_Return)
            compare(page.layout.listedCount, 2)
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
            none("Search the web for \"\"")
            page.state.search = " weather "
            compare(page.searchRow.historyRows, ["Weather Today"])
            one("Weather Today", Accessible.Button)
            none("weather", Accessible.Button)
            // A tap on the first row searches the web for the query.
            click(one("Search the web for \"weather\"", Accessible.Button))
            tryCompare(page.state, "search", "")
            compare(settings.webSearches[0], "weather")
            verify(fixture.hostCalls.some(c => c.startsWith("webSearch") && c.indexOf("weather") >= 0))
            verify(!page.searchField.activeFocus)
            none("Weather Today")

            page.searchRow.searchWeb("  News  ")
            tryCompare(page.state, "search", "")
            compare(settings.webSearches[0], "News")
            compare(settings.webSearches.indexOf("news"), -1)
        }

        function test_delete_history_row() {
            settings.addWebSearchFromView("maps of spain")
            page.state.search = "maps"
            tryCompare(page.searchRow.historyRows, "length", 1)
            click(one("Delete this search", Accessible.Button))
            tryCompare(settings.webSearches, "length", 0)
            none("maps of spain")
        }

        function test_top_row_buttons_follow_settings() {
            one("Edit", Accessible.Button)
            settings.setTopButtonsFromView(undefined, undefined, false, undefined)
            tryVerify(() => !settings.showEdit)
            none("Edit")
            // Edit mode shows the Save button whatever showEdit says.
            page.editMode.startEdit()
            one("Save and finish editing", Accessible.Button)
        }

        function test_edit_mode_without_changes_asks_nothing() {
            saveSpy.target = page.editMode
            saveSpy.clear()
            click(one("Edit", Accessible.Button))
            verify(page.state.editing)
            none("Edit")
            one(Tiles.editHint)
            click(one("Save and finish editing", Accessible.Button))
            verify(!page.state.editing)
            verify(!page.state.editSnapshot)
            compare(saveSpy.count, 0)
            none("Save your changes?", Accessible.Dialog)
            none(Tiles.editHint)
        }

        function test_edit_mode_cancel_restores() {
            messageSpy.target = page.editMode
            messageSpy.clear()
            page.editMode.startEdit()
            const pkg = fixture.packageOf("Notes")
            click(appTile("Notes"))
            tryVerify(() => settings.isHidden(pkg))
            settings.addWebSearchFromView("made in edit mode")
            click(one("Save and finish editing", Accessible.Button))
            one("Save your changes?", Accessible.Dialog)
            click(one("Cancel edits", Accessible.Button))
            tryVerify(() => !page.state.editing)
            verify(!settings.isHidden(pkg))
            compare(settings.webSearches.indexOf("made in edit mode"), -1)
            compare(messageSpy.count, 1)
            compare(messageSpy.signalArguments[0][0], "Edits cancelled.")
            tryCompare(page.layout, "listedCount", 5)
        }

        function test_edit_mode_keep_editing_and_dismiss() {
            page.editMode.startEdit()
            settings.setSortFromView(Home.AppSort.Za)
            tryCompare(settings, "sort", "za")
            click(one("Save and finish editing", Accessible.Button))
            click(one("Keep editing", Accessible.Button))
            gone("Save your changes?")
            verify(page.state.editing)
            compare(settings.sort, "za")
            // Dismissed: still editing, edits in place.
            page.editMode.answer("")
            verify(page.state.editing)
            compare(settings.sort, "za")
        }

        function test_edit_mode_save_keeps_edits() {
            page.editMode.startEdit()
            settings.setSortFromView(Home.AppSort.Za)
            tryCompare(settings, "sort", "za")
            click(one("Save and finish editing", Accessible.Button))
            click(one("Save", Accessible.Button))
            tryVerify(() => !page.state.editing)
            compare(settings.sort, "za")
            verify(!page.state.editSnapshot)
        }

        function test_go_top_leaves_edit_mode_keeping_edits() {
            page.editMode.startEdit()
            const snapshot = page.state.editSnapshot
            settings.setSortFromView(Home.AppSort.Often)
            page.state.search = "go"
            page.openAppsModes()
            tryVerify(() => popupOf(one("Show All Apps")).opened)
            page.searchField.forceActiveFocus()
            page.state.goTopRequested()
            compare(page.state.search, "")
            verify(!page.state.editing)
            verify(!page.searchField.activeFocus)
            compare(page.state.editSnapshot, snapshot)
            tryVerify(() => !popupOf(visibleNamed("Show All Apps")[0]).opened)
            tryCompare(settings, "sort", "often")
        }

        function test_tap_in_normal_and_edit_mode() {
            click(appTile("Mango"))
            tryCompare(fixture.launches, "length", 1)
            compare(fixture.launches[0], fixture.packageOf("Mango"))

            page.editMode.startEdit()
            tryCompare(visibleNamed("Shown", Accessible.StaticText), "length", 5)
            click(appTile("Mango"))
            tryVerify(() => settings.isHidden(fixture.packageOf("Mango")))
            compare(fixture.launches.length, 1)
            // Hidden apps stay listed, faded and marked plus, in edit mode; they leave the list
            // when it ends.
            compare(page.layout.listedCount, 5)
            tryVerify(() => appTile("Mango").faded)
            tryCompare(visibleNamed("Hidden", Accessible.StaticText), "length", 1)
            page.editMode.answer("save")
            tryCompare(page.layout, "listedCount", 4)
            none("Mango", Accessible.Button)
        }

        function test_long_press_in_edit_mode_asks_for_app_info() {
            page.editMode.startEdit()
            const tile = appTile("Notes")
            mousePress(tile)
            tryVerify(() => fixture.hostCalls.some(c => c.startsWith("appInfo")), 5000)
            mouseRelease(tile)
            verify(fixture.hostCalls.some(c => c.indexOf(fixture.packageOf("Notes")) >= 0))
            verify(!settings.isHidden(fixture.packageOf("Notes")))
        }

        function test_pin_through_the_pin_button_asks_first() {
            pinSpy.target = page.layout
            pinSpy.clear()
            settings.setClockFromView(true)
            settings.setPinnedFromView(Home.HomeSection.Clock, false)
            tryVerify(() => !settings.appsPinned && !settings.clockPinned)
            none("Pin All Apps")
            page.editMode.startEdit()
            click(one("Pin All Apps", Accessible.Button))
            compare(pinSpy.count, 1)
            compare(pinSpy.signalArguments[0][1], "Pin All Apps?")
            compare(pinSpy.signalArguments[0][2],
                    "The sections above it are not pinned. Pinning All Apps will also pin Time and Date.")
            one("Pin All Apps?", Accessible.Dialog)
            // Cancelling changes nothing.
            click(one("Cancel", Accessible.Button))
            gone("Pin All Apps?")
            verify(!settings.appsPinned)
            click(one("Pin All Apps", Accessible.Button))
            click(one("Pin", Accessible.Button))
            gone("Pin All Apps?")
            tryVerify(() => settings.appsPinned && settings.clockPinned)
            // The apps area turned into pages, with the height handle in edit mode.
            tryVerify(() => findAll(page, it => it.objectName === "appPages").length === 1)
            tryVerify(() => visibleNamed("Drag to set the height", Accessible.Slider).length > 0)
            // Unpinning never asks; unpinning a section takes the sections below along.
            click(one("Unpin All Apps", Accessible.Button))
            tryVerify(() => !settings.appsPinned)
            one("Pin All Apps", Accessible.Button)
            settings.setPinnedFromView(Home.HomeSection.Apps, true)
            tryVerify(() => settings.appsPinned)
            page.layout.requestPin("clock")
            tryVerify(() => !settings.clockPinned && !settings.appsPinned)
            compare(pinSpy.count, 2)
        }

        function test_apps_height_keeps_bottom_bars_down() {
            settings.addBarFromView({ id: "t1", top: true, kind: "custom", packages: [], cap: 0 })
            settings.addBarFromView({ id: "b1", top: false, kind: "custom", packages: [], cap: 0 })
            tryVerify(() => page.layout.bottomBars.length > 0)
            settings.setPinnedFromView(Home.HomeSection.Apps, true)
            tryVerify(() => settings.appsPinned)
            const pages = () => findAll(page, it => it.objectName === "appPages")[0]
            tryVerify(() => pages() !== undefined)
            const bottom = findAll(page, it => it.objectName === "bottomBarsSlot")[0]
            const bottomEdge = () => bottom.mapToItem(page, 0, bottom.height).y
            // Without a height the block fills the page down to the bottom bars.
            tryVerify(() => bottom.height > 0 && bottomEdge() === page.height - 4)
            const filled = pages().height
            verify(filled > 200)
            settings.setHeightFromView(Home.HomeSection.Apps, 200)
            tryCompare(pages(), "height", 200)
            // With one, the bottom bars stay at the bottom edge.
            tryVerify(() => bottomEdge() === page.height - 4)
        }

        function test_height_handle_gestures() {
            settings.setPinnedFromView(Home.HomeSection.Apps, true)
            page.editMode.startEdit()
            const handle = one("Drag to set the height", Accessible.Slider)
            const pages = findAll(page, it => it.objectName === "appPages")[0]
            const start = pages.height
            verify(start > 48)
            // A drag measures the section first, then follows the pointer.
            mouseDrag(handle, handle.width / 2, handle.height / 2, 0, -60)
            tryVerify(() => page.layout.appsHeight > 0)
            verify(page.layout.appsHeight < start)
            one("Drag to set the height \u00B7 double tap for auto", Accessible.Slider)
            const limit = page.layout.heightLimit
            page.layout.heightDragged("apps", -1000)
            compare(page.layout.appsHeight, 48)
            page.layout.heightDragged("apps", 5000)
            compare(page.layout.appsHeight, limit)
            page.layout.heightDragged("apps", -5000)
            page.layout.heightDragEnded()
            one("Drag to set the height \u00B7 double tap for auto", Accessible.Slider)
            page.layout.heightReset("apps")
            tryCompare(page.layout, "appsHeight", -1)
            one("Drag to set the height", Accessible.Slider)
        }

        function test_apps_modes_sheet() {
            settings.setPinnedFromView(Home.HomeSection.Clock, false)
            settings.setHiddenFromView(fixture.packageOf("Good"), true)
            tryVerify(() => !settings.appsPinned)
            click(one("All Apps", Accessible.Button))
            compare(one("Show All Apps", Accessible.CheckBox).Accessible.description,
                    "Hidden apps (1) show too")
            none("Counting only apps opened from here")
            click(one("Sort Used Most Recently", Accessible.RadioButton))
            tryCompare(settings, "sort", "recent")
            one("Counting only apps opened from here")
            click(one("Allow", Accessible.Button))
            tryVerify(() => fixture.hostCalls.indexOf("askUsage") >= 0)
            click(one("Show All Apps", Accessible.CheckBox))
            tryVerify(() => settings.showHiddenApps)
            tryCompare(page.layout, "listedCount", 5)
            compare(one("Show All Apps", Accessible.CheckBox).Accessible.checked, true)
            // The pin switch runs togglePin, which asks here (the clock is shown, not pinned).
            settings.setClockFromView(true)
            click(one("Always Visible and Scroll Horizontally", Accessible.CheckBox))
            one("Pin All Apps?", Accessible.Dialog)
            click(one("Pin", Accessible.Button))
            tryVerify(() => settings.appsPinned)
            compare(one("Always Visible and Scroll Horizontally", Accessible.CheckBox).Accessible.checked, true)
        }

        function test_pages_and_jump_back() {
            const labels = []
            for (let i = 0; i < 300; ++i)
                labels.push("App " + (1000 + i))
            fixture.setApps(labels)
            settings.setPinnedFromView(Home.HomeSection.Apps, true)
            page.state.refresh(true)
            tryCompare(page.layout, "listedCount", 300, 5000)
            const pages = findAll(page, it => it.objectName === "appPages")[0]
            verify(pages)
            tryVerify(() => pages.geometry.pages > 1)
            waitForItemPolished(page)
            waitForRendering(pages)
            const last = pages.geometry.pages - 1
            // Only the cells of the pages in view are built.
            verify(findAll(pages, it => it.appPackage !== undefined && it.Accessible.role === Accessible.Button).length
                   <= 2 * pages.geometry.perPage)
            click(one("Page " + (last + 1), Accessible.PageTab))
            tryCompare(pages, "currentPage", last)
            appTile("App " + (1000 + 300 - settings.tools.length - 1))
            page.state.search = "App 1000"
            tryCompare(pages, "currentPage", 0)
            compare(pages.geometry.pages, 1)
            none("Page 1")
            appTile("App 1000")
        }

        // A new pages view fills its first page once the window's layout has settled: the
        // sections around it get their heights in steps, and a page filled at each step made
        // rows of tiles that the next step dropped.
        function test_first_page_filled_once() {
            const labels = []
            for (let i = 0; i < 300; ++i)
                labels.push("App " + (1000 + i))
            fixture.setApps(labels)
            page.state.refresh(true)
            tryCompare(page.layout, "listedCount", 300, 5000)
            settings.setPinnedFromView(Home.HomeSection.Apps, false)
            waitForRendering(page)
            settings.setPinnedFromView(Home.HomeSection.Apps, true)
            waitForItemPolished(page)
            waitForRendering(page)
            const pages = findAll(page, it => it.objectName === "appPages")[0]
            verify(pages)
            tryVerify(() => pages.cellsMade > 0)
            compare(pages.cellsMade, pages.geometry.perPage)
        }

        // A page at rest draws nothing: no animation left running (the views' own highlights
        // once grew for seconds after every start), only the field's cursor blinking.
        function test_page_at_rest_draws_no_frames_data() {
            return [{ tag: "pages", pinned: true }, { tag: "grid", pinned: false }]
        }
        function test_page_at_rest_draws_no_frames(data) {
            const labels = []
            for (let i = 0; i < 120; ++i)
                labels.push("App " + (1000 + i))
            fixture.setApps(labels)
            page.state.refresh(true)
            tryCompare(page.layout, "listedCount", 120, 5000)
            // A new view of All Apps, made now.
            settings.setPinnedFromView(Home.HomeSection.Apps, !data.pinned)
            waitForRendering(page)
            settings.setPinnedFromView(Home.HomeSection.Apps, data.pinned)
            waitForItemPolished(page)
            waitForRendering(page)
            // The icons that were loading when the view was made come in over the next frames.
            wait(500)
            frameSpy.target = root.Window.window
            frameSpy.clear()
            wait(1500)
            verify(frameSpy.count <= 8, frameSpy.count + " frames drawn at rest")
        }

        function test_drop_zones_show_while_dragging() {
            const zones = findAll(page, it => it.objectName === "dropZones")[0]
            verify(!zones.visible)
            none("Hide Icon")
            page.state.dragging = true
            one("Hide Icon", Accessible.Grouping)
            one("App Info", Accessible.Grouping)
            none("Remove from bar")
            page.state.barDrag = { bar: "b1", entry: "top:refresh" }
            one("Remove from bar", Accessible.Grouping)
            page.state.barDrag = null
            page.state.dragging = false
            none("Hide Icon")
        }
    }

    TestCase {
        name: "Badge"
        when: windowShown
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

    TestCase {
        name: "AppIcon"
        when: windowShown
        // On a dark ground, as on the home page: the glyph is white.
        Component {
            id: iconComponent
            Rectangle {
                property alias icon: icon
                width: 48
                height: 48
                color: "black"
                AppIcon { id: icon; anchors.fill: parent; drawnSize: 48 }
            }
        }
        function test_no_icon_data() {
            return [{ tag: "no path", source: AppIcons.generic },
                    { tag: "missing file", source: AppIcons.source("/nonexistent/icon.png") }]
        }
        // An app without a usable icon shows the generic glyph: a picture at the drawn size,
        // with something drawn across its middle and nothing at its corner.
        function test_no_icon(data) {
            const ground = createTemporaryObject(iconComponent, root)
            ground.icon.source = data.source
            tryCompare(ground.icon, "status", Image.Ready)
            compare(ground.icon.implicitWidth, Math.ceil(48 * AppIcons.pixelRatio))
            waitForRendering(ground)
            const picture = grabImage(ground)
            const corner = picture.pixel(1, 1)
            let drawn = false
            for (let x = 0; x < 48; ++x)
                drawn = drawn || !Qt.colorEqual(picture.pixel(x, 24), corner)
            verify(drawn)
        }
    }
}
