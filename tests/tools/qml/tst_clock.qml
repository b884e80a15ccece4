import QtQuick
import QtTest
import VeltoHome
import VeltoHome.Core

Item {
    id: root
    width: 600
    height: 600

    HomeScreenState { id: homeState }
    HomeLayout { id: homeLayout; state: homeState }

    Column {
        ClockBlock {
            id: block
            width: 500
            state: homeState
            layout: homeLayout
        }
        PinnedClock {
            id: pinned
            width: 200
            state: homeState
            layout: homeLayout
        }
    }

    TestCase {
        name: "Clock"
        when: windowShown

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
        function texts(item, out) {
            if (item.visible === false)
                return out
            if (item.text !== undefined && typeof item.text === "string" && item.text !== "")
                out.push(item.text)
            for (let i = 0; i < item.children.length; ++i)
                texts(item.children[i], out)
            return out
        }

        function test_texts() {
            compare(findNamed(block, "time").text, "9:05")
            compare(block.clock.date, "Sunday, May 3")
            const beside = texts(block, [])
            verify(beside.indexOf("Sunday") >= 0)
            verify(beside.indexOf("May 3") >= 0)
            HomeSettings.setDateBesideTimeFromView(false)
            tryCompare(block, "beside", false)
            verify(texts(block, []).indexOf("Sunday, May 3") >= 0)
            HomeSettings.setDateBesideTimeFromView(true)
            tryCompare(block, "beside", true)
        }

        function cleanup() {
            homeState.editing = false
            HomeSettings.setDateBesideTimeFromView(true)
            HomeSettings.setHeightFromView(Home.HomeSection.Clock, undefined)
            tryCompare(block, "beside", true)
        }
        function all(item, pred, out) {
            if (pred(item))
                out.push(item)
            for (let i = 0; i < item.children.length; ++i)
                all(item.children[i], pred, out)
            return out
        }
        function zone(beside) {
            return all(block, i => i.take !== undefined && i.beside === beside && i.visible, [])[0]
        }

        function test_time_data() {
            return [
                { tag: "noon", hour: 12, minute: 0, shown: "12:00" },
                { tag: "midnight", hour: 0, minute: 0, shown: "12:00" },
                { tag: "morning", hour: 9, minute: 5, shown: "9:05" },
                { tag: "afternoon", hour: 13, minute: 7, shown: "1:07" },
                { tag: "just after midnight", hour: 0, minute: 5, shown: "12:05" }
            ]
        }
        function test_time(data) {
            testClock.setTime(data.hour, data.minute)
            homeState.rebuildNow()
            compare(findNamed(block, "time").text, data.shown)
            compare(findNamed(pinned.block, "time").text, data.shown)
            testClock.setTime(9, 5)
            homeState.rebuildNow()
            compare(findNamed(block, "time").text, "9:05")
        }

        function test_dateMovesBetweenItsDropZones() {
            homeState.editing = true
            const under = zone(false)
            verify(!under.take("top:refresh"))
            verify(!under.take(""))
            compare(block.beside, true)
            verify(under.take("date"))
            tryCompare(block, "beside", false)
            // Dropped where it already is: stored again all the same.
            const writes = testClock.preferencesWrites()
            verify(zone(false).take("date"))
            tryVerify(() => testClock.preferencesWrites() > writes)
            compare(block.beside, false)
            verify(zone(true).take("date"))
            tryCompare(block, "beside", true)
            homeState.editing = false
            verify(!zone(true).take("date"), "no drops outside edit mode")
        }

        function test_timeSliderWritesOnceOnRelease() {
            homeState.editing = true
            const slider = all(block, i => i.accessibleName === "Time size", [])[0].slider
            const before = HomeSettings.timeSize
            wait(300) // the writes of earlier changes end first
            const writes = testClock.preferencesWrites()
            const y = slider.height / 2
            mousePress(slider, 10, y)
            for (let x = 20; x <= slider.width - 10; x += 40)
                mouseMove(slider, x, y)
            verify(HomeSettings.timeSize > before)
            wait(50)
            compare(testClock.preferencesWrites(), writes, "nothing written while the thumb moves")
            mouseRelease(slider, slider.width - 10, y)
            tryVerify(() => testClock.preferencesWrites() === writes + 1)
            compare(findNamed(block, "time").font.pixelSize, HomeSettings.timeSize)
            block.clock.setTimeSize(before)
            block.clock.sizeEnd()
        }

        function test_pinnedClock() {
            // Normal mode: a time too wide for the box scrolls sideways.
            const area = findNamed(pinned, "clockArea")
            compare(pinned.hasEntry, false)
            compare(area.height, pinned.block.implicitHeight)
            block.clock.setTimeSize(120)
            tryVerify(() => area.contentWidth > area.width)
            verify(area.interactive)
            compare(area.flickableDirection, Flickable.HorizontalFlick)
            // A height entry cuts the section to exactly that height.
            HomeSettings.setHeightFromView(Home.HomeSection.Clock, 48)
            tryCompare(area, "height", 48)
            verify(area.clip)
            // Edit mode: the block scrolls vertically inside those 48 pixels.
            homeState.editing = true
            compare(area.flickableDirection, Flickable.VerticalFlick)
            verify(area.interactive)
            verify(area.contentHeight > 48)
            compare(area.height, 48)
            block.clock.setTimeSize(32)
            block.clock.sizeEnd()
        }

        function test_editModeControls() {
            homeState.editing = true
            const shown = texts(block, [])
            verify(shown.indexOf("Time and Date") >= 0)
            verify(shown.indexOf("Time size") >= 0)
            verify(shown.indexOf("Date size") >= 0)
            verify(shown.indexOf("Drop the date here to put it under the time") >= 0)
            HomeSettings.setDateBesideTimeFromView(false)
            tryCompare(block, "beside", false)
            verify(texts(block, []).indexOf("Drag the date up beside the time") >= 0)
            HomeSettings.setDateBesideTimeFromView(true)
            tryCompare(block, "beside", true)
            homeState.editing = false
            verify(texts(block, []).indexOf("Time size") < 0)
        }
    }
}
