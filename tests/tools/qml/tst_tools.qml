import QtQuick
import QtQuick.Controls
import QtTest
import Velto.Ui
import VeltoHome
import VeltoHome.Core

Item {
    id: root
    width: 800
    height: 700

    HomeScreenState { id: homeState }

    StackView {
        id: stack
        anchors.fill: parent
        initialItem: Item {}
        Component.onCompleted: NavHistory.navigatorKey = stack
    }

    Row {
        ToolTile { id: torchTile; state: homeState; tool: "torch" }
        ToolTile { id: wifiTile; state: homeState; tool: "wifiSettings" }
        ToolTile { id: androidTile; state: homeState; tool: "androidSettings" }
        AddToolTile { id: addTile; state: homeState }
        TopButton { id: torchButton; state: homeState; name: "torch" }
        TopButton { id: settingsButton; state: homeState; name: "homeSettings" }
        TopBarTile { id: barTorch; state: homeState; name: "torch" }
    }

    TestCase {
        name: "Tools"
        when: windowShown

        function init() {
            fakeHost.setPresent(false)
            homeState.editing = false
        }
        function cleanup() {
            closeSheet()
            for (const t of [Home.HomeTool.Torch, Home.HomeTool.Wifi, Home.HomeTool.Bluetooth,
                             Home.HomeTool.Airplane, Home.HomeTool.WifiSettings,
                             Home.HomeTool.BluetoothSettings, Home.HomeTool.AndroidSettings])
                HomeSettings.removeToolFromView(t)
            tryCompare(HomeSettings, "tools", [])
            if (stack.depth > 1)
                NavHistory.pop()
            tryVerify(() => stack.depth === 1 && !stack.busy)
            homeState.editing = false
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
        function sheet() {
            return find(root.Window.contentItem, i => i.items !== undefined
                        && i.subtitle !== undefined && i.title !== undefined)
        }
        function closeSheet() {
            if (sheet() === null)
                return
            keyClick(Qt.Key_Escape)
            // The sheet takes every tap until it is gone.
            tryVerify(() => sheet() === null)
        }
        function glyphColor(button) {
            return find(button, i => i.look !== undefined).look.color
        }

        function test_flashlightFlipsAtOnceWithoutHost() {
            compare(torchTile.label, "Flashlight Off")
            compare(torchTile.Accessible.role, Accessible.Button)
            compare(torchTile.Accessible.name, "Flashlight Off")
            compare(torchButton.Accessible.role, Accessible.Button)
            compare(torchButton.Accessible.name, "Flashlight on")
            verify(Qt.colorEqual(glyphColor(torchButton), "white"))
            mouseClick(torchTile)
            compare(torchTile.label, "Flashlight On")
            compare(torchTile.on, true)
            compare(torchButton.Accessible.name, "Flashlight off")
            compare(barTorch.label, "Flashlight off")
            verify(Qt.colorEqual(glyphColor(torchButton), "#FFD740"), glyphColor(torchButton))
            wait(800) // the re-read after 600 ms fails too: the shown value stays
            compare(torchTile.label, "Flashlight On")
            mouseClick(torchButton)
            compare(torchTile.label, "Flashlight Off")
        }

        function test_flashlightRefusedByTheHostFlipsBack() {
            fakeHost.setPresent(true)
            fakeHost.refuse("torch")
            fakeHost.clear()
            mouseClick(torchTile)
            tryCompare(fakeHost, "calls", ["torch on=true"])
            tryCompare(torchTile, "label", "Flashlight Off")
            fakeHost.answer("torch", true)
            mouseClick(torchTile)
            tryCompare(fakeHost, "calls", ["torch on=true", "torch on=true"])
            compare(torchTile.label, "Flashlight On")
            // Answered: nothing is read again, so the flip stays until the host reports states.
            mouseClick(torchTile)
            tryCompare(torchTile, "label", "Flashlight Off")
        }

        function test_shortcutTilesOpenTheirSettings() {
            fakeHost.setPresent(true)
            fakeHost.clear()
            mouseClick(wifiTile)
            mouseClick(androidTile)
            tryVerify(() => fakeHost.count("openSettings") === 2)
            compare(fakeHost.calls.slice(0, 2), ["openSettings which=wifi", "openSettings which=android"])
            compare(wifiTile.label, "Wi-Fi Settings")
            verify(find(androidTile, i => i.android === true) !== null)
        }

        function test_editModeRemovesAndOffersAgain() {
            HomeSettings.addToolFromView(Home.HomeTool.WifiSettings)
            HomeSettings.addToolFromView(Home.HomeTool.Torch)
            tryCompare(HomeSettings, "tools", ["wifiSettings", "torch"])
            homeState.editing = true
            verify(torchTile.mark !== null)
            mouseClick(wifiTile)
            tryCompare(HomeSettings, "tools", ["torch"])
            // The sheet offers the removed tool again, in tool order, and adds it back.
            mouseClick(addTile)
            tryVerify(() => sheet() !== null)
            const offered = sheet()
            compare(offered.title, "Add Widget")
            compare(offered.subtitle, "")
            compare(offered.items.map(i => i.value), ["wifi", "bluetooth", "airplane", "wifiSettings",
                                                      "bluetoothSettings", "androidSettings"])
            compare(offered.items[3].label, "Wi-Fi Settings")
            const row = find(offered, i => i.item !== undefined && i.item !== null
                             && i.item.value === "wifiSettings" && i.clicked !== undefined)
            verify(row !== null)
            row.clicked()
            tryCompare(HomeSettings, "tools", ["torch", "wifiSettings"])
            tryVerify(() => sheet() === null)
        }

        function test_addWidgetSheetWhenEverythingIsAdded() {
            for (const t of [Home.HomeTool.Torch, Home.HomeTool.Wifi, Home.HomeTool.Bluetooth,
                             Home.HomeTool.Airplane, Home.HomeTool.WifiSettings,
                             Home.HomeTool.BluetoothSettings, Home.HomeTool.AndroidSettings])
                HomeSettings.addToolFromView(t)
            tryVerify(() => HomeSettings.tools.length === 7)
            homeState.editing = true
            mouseClick(addTile)
            tryVerify(() => sheet() !== null)
            compare(sheet().title, "Add Widget")
            compare(sheet().subtitle, "Every widget is on your home screen already")
            compare(sheet().items.length, 0)
            closeSheet()
            compare(HomeSettings.tools.length, 7)
        }

        function test_topButtonIsNoDragSourceInEditMode() {
            homeState.editing = true
            mousePress(torchButton)
            wait(600)
            mouseRelease(torchButton)
            verify(!homeState.dragging)
            compare(torchButton.opacity, 1)
        }

        // The outlined gear is a picture made by the kit's provider: it must load, not fail.
        function test_settingsGlyphOutlineIsDrawn() {
            const outline = find(settingsButton, i => i.objectName === "outline")
            verify(outline !== null)
            tryCompare(outline, "status", Image.Ready)
            verify(outline.implicitWidth > 0)
        }

        function test_settingsButtonOpensThePageAndEditsOnItsResult() {
            compare(settingsButton.Accessible.name, "Home Screen Settings")
            verify(find(settingsButton, i => i.android === false) !== null)
            mouseClick(settingsButton)
            tryVerify(() => stack.depth === 2 && !stack.busy)
            compare(stack.currentItem.title, "Home Screen Settings")
            const editRow = find(stack.currentItem, i => i.title === "Edit home screen")
            mouseClick(editRow)
            tryVerify(() => stack.depth === 1 && !stack.busy)
            tryCompare(homeState, "editing", true)
        }
    }
}
