import QtQuick
import QtTest
import Velto.Ui
import VeltoHome
import VeltoHome.Core

Item {
    id: root
    width: 800
    height: 600

    HomeScreenState { id: homeState }

    Row {
        ToolTile { id: torchTile; state: homeState; tool: "torch" }
        ToolTile { id: wifiTile; state: homeState; tool: "wifiSettings" }
        AddToolTile { id: addTile; state: homeState }
        TopButton { id: torchButton; state: homeState; name: "torch" }
        TopBarTile { id: barTorch; state: homeState; name: "torch" }
    }

    TestCase {
        name: "Tools"
        when: windowShown

        function init() {
            fakeHost.setPresent(false)
            homeState.editing = false
        }

        function test_flashlightFlipsAtOnceWithoutHost() {
            compare(torchTile.label, "Flashlight Off")
            compare(torchButton.Accessible.name, "Flashlight on")
            mouseClick(torchTile)
            compare(torchTile.label, "Flashlight On")
            compare(torchButton.Accessible.name, "Flashlight off")
            compare(barTorch.label, "Flashlight off")
            compare(torchTile.on, true)
            wait(800) // the re-read after 600 ms fails too: the shown value stays
            compare(torchTile.label, "Flashlight On")
            mouseClick(torchButton)
            compare(torchTile.label, "Flashlight Off")
        }

        function test_editModeRemovesAndOffersAgain() {
            HomeSettings.addToolFromView("wifiSettings")
            HomeSettings.addToolFromView("torch")
            tryVerify(() => HomeSettings.tools.length === 2)
            compare(HomeSettings.tools, ["wifiSettings", "torch"])
            homeState.editing = true
            verify(torchTile.mark !== null)
            mouseClick(wifiTile)
            tryCompare(HomeSettings, "tools", ["torch"])
            const items = addTile.tools.pickToolItems(addTile.tools.revision)
            compare(items.length, 6)
            compare(items.map(i => i.value).indexOf("wifiSettings"), 4)
            compare(addTile.tools.pickToolSubtitle(addTile.tools.revision), "")
            HomeSettings.removeToolFromView("torch")
            tryCompare(HomeSettings, "tools", [])
        }

        function test_addWidgetSheetWhenEverythingIsAdded() {
            for (const t of ["torch", "wifi", "bluetooth", "airplane", "wifiSettings",
                             "bluetoothSettings", "androidSettings"])
                HomeSettings.addToolFromView(t)
            tryVerify(() => HomeSettings.tools.length === 7)
            homeState.editing = true
            mouseClick(addTile)
            const sheet = findSheet(root.Window.contentItem)
            verify(sheet !== null, "the Add Widget sheet opened")
            compare(sheet.title, "Add Widget")
            compare(sheet.subtitle, "Every widget is on your home screen already")
            compare(sheet.items.length, 0)
            keyClick(Qt.Key_Escape)
            // A copy: each removal replaces the settings' list while the loop runs.
            const added = Array.from(HomeSettings.tools)
            for (const t of added)
                HomeSettings.removeToolFromView(t)
            tryCompare(HomeSettings, "tools", [])
        }

        function findSheet(item) {
            if (!item)
                return null
            if (item.items !== undefined && item.subtitle !== undefined && item.title !== undefined)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = findSheet(item.children[i])
                if (found)
                    return found
            }
            return null
        }

        function test_topButtonIsNoDragSourceInEditMode() {
            homeState.editing = true
            mousePress(torchButton)
            wait(600)
            mouseRelease(torchButton)
            verify(!homeState.dragging)
            compare(torchButton.opacity, 1)
        }
    }
}
