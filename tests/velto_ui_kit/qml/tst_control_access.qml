import QtQuick
import QtTest
import Velto.Ui

// The kit's controls act the same whichever way a user reaches them: Space, Enter, Return and
// the accessibility actions run the click path once (a checkable control flips once and says
// so), a disabled control does nothing, and the focus ring shows for keyboard focus only.
Item {
    id: root
    width: 800
    height: 600

    Component { id: button; VeltoButton { text: "Save" } }
    Component { id: dialogButton; VeltoDialogButton { text: "Cancel edits" } }
    Component { id: iconButton; VeltoIconButton { glyph: "close"; toolTip: "Clear search" } }
    Component { id: listTile; VeltoListTile { width: 300; title: "Edit home screen" } }
    Component { id: switchControl; VeltoSwitch { text: "Show the clock" } }
    Component { id: checkBox; VeltoCheckBox { text: "Count launches" } }
    Component { id: chip; VeltoChip { text: "Most used"; checkable: true } }
    Component { id: control; VeltoControl { width: 100; height: 40; text: "Done" } }

    SignalSpy { id: clicks; signalName: "clicked" }
    SignalSpy { id: toggles; signalName: "toggled" }

    TestCase {
        name: "ControlAccess"
        when: windowShown

        function made(component) {
            const item = createTemporaryObject(component, root, { x: 20, y: 20 })
            verify(item !== null)
            clicks.clear()
            toggles.clear()
            clicks.target = item
            toggles.target = item
            return item
        }

        function act(item, way) {
            if (way === "press action")
                item.Accessible.pressAction()
            else if (way === "toggle action")
                item.Accessible.toggleAction()
            else {
                item.forceActiveFocus(Qt.TabFocusReason)
                verify(item.activeFocus)
                keyClick(way === "space" ? Qt.Key_Space : way === "enter" ? Qt.Key_Enter
                                                                          : Qt.Key_Return)
            }
        }

        function test_oneClickPath_data() {
            const controls = [
                { name: "button", component: button },
                { name: "dialog button", component: dialogButton },
                { name: "icon button", component: iconButton },
                { name: "list row", component: listTile },
                { name: "control base", component: control },
                { name: "switch", component: switchControl, checkable: true },
                { name: "check box", component: checkBox, checkable: true },
                { name: "chip", component: chip, checkable: true },
            ]
            const ways = ["space", "enter", "return", "press action"]
            const rows = []
            for (const c of controls) {
                for (const way of ways)
                    rows.push({ tag: c.name + ": " + way, component: c.component,
                                checkable: !!c.checkable, way: way })
                if (c.checkable)
                    rows.push({ tag: c.name + ": toggle action", component: c.component,
                                checkable: true, way: "toggle action" })
            }
            return rows
        }

        function test_oneClickPath(data) {
            const item = made(data.component)
            act(item, data.way)
            compare(clicks.count, 1, "clicked once")
            if (data.checkable) {
                compare(item.checked, true, "flipped once")
                compare(toggles.count, 1, "toggled once")
                compare(item.Accessible.checked, true, "reported checked")
                act(item, data.way)
                compare(item.checked, false, "flipped back")
            }
        }

        function test_disabledDoesNothing_data() {
            return [
                { tag: "button", component: button },
                { tag: "switch", component: switchControl },
                { tag: "list row", component: listTile },
            ]
        }

        function test_disabledDoesNothing(data) {
            const item = made(data.component)
            item.enabled = false
            item.Accessible.pressAction()
            item.Accessible.toggleAction()
            compare(clicks.count, 0)
            compare(item.checked, false)
        }

        function test_focusRing_data() {
            return [
                { tag: "button", component: button },
                { tag: "dialog button", component: dialogButton },
                { tag: "list row", component: listTile },
                { tag: "switch", component: switchControl },
            ]
        }

        function test_focusRing(data) {
            const item = made(data.component)
            const ring = findChild(item, "focusRing")
            verify(ring !== null)
            verify(!ring.visible, "no ring without focus")
            item.forceActiveFocus(Qt.TabFocusReason)
            tryVerify(() => ring.visible, 1000, "ring shows for keyboard focus")
            // The ring stands outside the control in the theme's colour and width.
            verify(ring.width > item.width)
            compare(ring.border.width, Theme.focusRingWidth)
            compare(Qt.colorEqual(ring.border.color, Theme.focusRingColor), true)
            item.focus = false
            tryVerify(() => !ring.visible, 1000, "ring goes with the focus")
            mouseClick(item)
            verify(!ring.visible, "no ring after a pointer press")
        }

        function test_tabReachesEachControl() {
            const a = made(button)
            const b = createTemporaryObject(listTile, root, { x: 20, y: 120 })
            a.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Tab)
            verify(b.activeFocus, "Tab moves from a button to a list row")
        }
    }
}
