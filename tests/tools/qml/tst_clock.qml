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

    ClockBlock {
        id: block
        width: 500
        state: homeState
        layout: homeLayout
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
