import QtQuick
import QtTest
import VeltoHome
import VeltoHome.Core

Item {
    id: root
    width: 700
    height: 700

    HomeScreenState { id: homeState }
    HomeLayout { id: homeLayout; state: homeState }

    Column {
        width: root.width
        WidgetsSection { id: section; width: parent.width; state: homeState; layout: homeLayout }
        WidgetsPinned { id: pinned; width: parent.width; state: homeState; layout: homeLayout }
    }

    TestCase {
        name: "Widgets"
        when: windowShown

        function initTestCase() {
            fakeHost.setPresent(true)
            fakeHost.reportSuite([{ id: "w1", name: "Notes", png: "bm90IGEgcG5n" },
                                  { id: "w2", name: "Weather" }], "w2")
            homeState.refresh(true)
            tryCompare(homeState, "suite", true)
            tryCompare(homeState, "active", "w2")
        }

        function tiles(item, out) {
            if (item.entry !== undefined && item.widgets !== undefined)
                out.push(item)
            for (let i = 0; i < item.children.length; ++i)
                tiles(item.children[i], out)
            return out
        }

        function test_tilesInOrderWithTheRing() {
            const shown = tiles(section, [])
            compare(shown.map(t => t.label), ["Notes", "Weather", "All In One", "Create Velto Suite Widget"])
            compare(shown.map(t => t.ringed), [false, true, false, false])
            // The ring is drawn over the preview, not under it.
            const ring = shown.map(t => Array.from(t.square.children).find(c => c.objectName === "ring"))
            compare(ring.map(r => r.visible), [false, true, false, false])
            const square = Array.from(shown[1].square.children)
            verify(ring[1].z > square.find(c => c.objectName === "picture").z)
            compare(shown.map(t => t.Accessible.name), ["Notes", "Weather", "All In One", "Create Velto Suite Widget"])
            compare(shown[0].Accessible.role, Accessible.Button)
            compare(shown[0].mark, null)
        }

        function test_tapsAskTheHost() {
            fakeHost.clear()
            const shown = tiles(section, [])
            mouseClick(shown[0])
            homeState.editing = true
            verify(tiles(section, [])[0].mark !== null)
            mouseClick(tiles(section, [])[0])
            mouseClick(tiles(section, [])[3])
            tryCompare(fakeHost, "calls", ["useWidget id=w1", "editWidget id=w1", "createWidget"])
            homeState.editing = false
        }

        function test_switchedOffFadesInEditMode() {
            homeState.editing = true
            HomeSettings.setWidgetsFromView(false)
            tryCompare(section, "opacity", 0.45)
            HomeSettings.setWidgetsFromView(true)
            tryCompare(section, "opacity", 1)
            homeState.editing = false
        }

        function test_pinnedGridRowsFromTheHeight() {
            compare(pinned.areaHeight, 108)
            compare(pinned.rows, 1)
            HomeSettings.setHeightFromView(Home.HomeSection.Widgets, 230)
            tryCompare(pinned, "rows", 2)
            HomeSettings.setHeightFromView(Home.HomeSection.Widgets, 100)
            tryCompare(pinned, "rows", 1)
            compare(pinned.areaHeight, 100)
            HomeSettings.setHeightFromView(Home.HomeSection.Widgets, undefined)
            tryCompare(pinned, "areaHeight", 108)
        }
    }
}
