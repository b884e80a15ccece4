import QtQuick
import QtQuick.Controls
import QtTest
import Velto.Ui

Item {
    id: root
    width: 1200
    height: 800

    property var answers: []
    function answer(value) { answers.push(value) }

    Component {
        id: tallContent
        Column {
            width: parent ? parent.width : 0
            Repeater {
                model: 40
                delegate: Rectangle { width: 100; height: 50; color: "gray" }
            }
        }
    }

    Component {
        id: actionsComponent
        VeltoDialogActions { width: 400 }
    }

    TextField {
        id: field
        objectName: "field"
        width: 200
    }

    // An item outside any window.
    Component {
        id: detachedComponent
        Item {}
    }

    TestCase {
        name: "Dialogs"
        when: windowShown

        function init() {
            root.answers = []
        }

        function openedPopup(request) {
            verify(request.popup !== null)
            tryCompare(request.popup, "opened", true)
            return request.popup
        }

        function action(popup, index) {
            const button = findChild(popup.body.item, "action" + index)
            verify(button !== null, "action " + index)
            return button
        }

        function test_confirmAnswers_data() {
            return [
                { tag: "confirm button", press: "confirm", expected: true },
                { tag: "cancel button", press: "cancel", expected: false },
                { tag: "tap outside", press: "outside", expected: false },
                { tag: "escape", press: "escape", expected: false }
            ]
        }

        function test_confirmAnswers(data) {
            const request = VeltoDialogs.veltoConfirm(root, {
                confirm: "Pin", title: "Pin section?", message: "It stays in view."
            }, root.answer)
            const popup = openedPopup(request)
            if (data.press === "confirm")
                mouseClick(action(popup, 1))
            else if (data.press === "cancel")
                mouseClick(action(popup, 0))
            else if (data.press === "outside")
                mouseClick(root, 5, 5)
            else
                keyClick(Qt.Key_Escape)
            tryCompare(request, "done", true)
            compare(request.result, data.expected)
            compare(root.answers, [data.expected])
        }

        // The keyboard goes back to the control that had it, however the dialog closes.
        function test_focusBackAfterClosing_data() {
            return [
                { tag: "an action by the keyboard", press: "return" },
                { tag: "escape", press: "escape" },
                { tag: "an action by the pointer", press: "click" }
            ]
        }
        function test_focusBackAfterClosing(data) {
            field.forceActiveFocus()
            verify(field.activeFocus)
            const request = VeltoDialogs.veltoConfirm(root, { title: "Pin section?" }, root.answer)
            const popup = openedPopup(request)
            if (data.press === "return") {
                action(popup, 1).forceActiveFocus(Qt.TabFocusReason)
                keyClick(Qt.Key_Return)
            } else if (data.press === "escape") {
                keyClick(Qt.Key_Escape)
            } else {
                mouseClick(action(popup, 0))
            }
            tryCompare(request, "done", true)
            tryVerify(() => field.activeFocus, 2000, "the field has the keyboard again")
        }

        function test_confirmLabels() {
            const request = VeltoDialogs.veltoConfirm(root, {
                confirm: "Continue", cancel: "Not now", title: "Badges", message: "Allow?"
            }, null)
            const popup = openedPopup(request)
            compare(action(popup, 0).text, "Not now")
            compare(action(popup, 1).text, "Continue")
            compare(action(popup, 1).kind, "filled")
            compare(action(popup, 0).kind, "text")
            // Side by side at equal widths, cancel on the left.
            compare(action(popup, 0).y, action(popup, 1).y)
            compare(action(popup, 0).width, action(popup, 1).width)
            verify(action(popup, 0).x < action(popup, 1).x)
            // The window is 1200 wide: the dialog takes its full 460.
            compare(popup.width, 460)
            keyClick(Qt.Key_Escape)
            tryCompare(request, "done", true)
            compare(request.result, false)
        }

        function test_dialogValueAndDismissal() {
            let request = VeltoDialogs.veltoDialog(root, {
                title: "Pick", content: "One of three",
                actions: [{ text: "A", value: "a" }, { text: "B", value: "b" },
                          { text: "C", value: "c", kind: "filled" }]
            }, root.answer)
            let popup = openedPopup(request)
            mouseClick(action(popup, 2))
            tryCompare(request, "done", true)
            compare(request.result, "c")

            request = VeltoDialogs.veltoDialog(root, { title: "Pick" }, root.answer)
            popup = openedPopup(request)
            mouseClick(root, 5, 5)
            tryCompare(request, "done", true)
            compare(request.result, undefined)
            compare(root.answers, ["c", undefined])
        }

        function test_titleOnlyHasNoGapNorActions() {
            const request = VeltoDialogs.veltoDialog(root, { title: "Only a title" }, null)
            const popup = openedPopup(request)
            const frame = popup.body.item
            verify(!frame.hasActions)
            const title = frame.children[0]
            compare(frame.height, 24 + title.implicitHeight + 24)
            keyClick(Qt.Key_Escape)
            tryCompare(request, "done", true)
        }

        function test_actionsLayout_data() {
            return [
                { tag: "one", count: 1 },
                { tag: "two", count: 2 },
                { tag: "three", count: 3 },
                { tag: "four", count: 4 }
            ]
        }

        function test_actionsLayout(data) {
            const list = []
            for (let i = 0; i < data.count; ++i)
                list.push({ text: "Action " + i, value: i })
            const row = createTemporaryObject(actionsComponent, root, { actions: list })
            waitForRendering(row)
            const buttons = []
            for (let i = 0; i < data.count; ++i)
                buttons.push(findChild(row, "action" + i))
            if (data.count <= 2) {
                const width = (400 - 12 * (data.count - 1)) / data.count
                for (let i = 0; i < data.count; ++i) {
                    compare(buttons[i].y, 0)
                    compare(buttons[i].width, width)
                    compare(buttons[i].x, i * (width + 12))
                }
            } else {
                for (let i = 0; i < data.count; ++i) {
                    compare(buttons[i].x, 0)
                    compare(buttons[i].width, 400)
                    compare(buttons[i].y, i * (48 + 8))
                }
            }
            for (let i = 0; i < data.count; ++i)
                compare(buttons[i].height, 48)
        }

        function test_sheetCappedAndScrollable() {
            const request = VeltoDialogs.veltoSheet(root, tallContent, false, root.answer)
            const popup = openedPopup(request)
            const sheet = popup.body.item
            compare(sheet.height, 0.85 * root.Window.height)
            const bar = sheet.flickable.ScrollBar.vertical
            verify(bar.visible)
            compare(bar.policy, ScrollBar.AlwaysOn)
            verify(bar.size < 1)
            compare(sheet.flickable.contentY, 0)
            VeltoDialogs.pop(sheet.flickable.contentItem.children[0], 7)
            tryCompare(request, "done", true)
            compare(request.result, 7)
        }

        function test_menuSheet() {
            const items = [
                { icon: "push_pin", color: "#D81B60", label: "Custom", value: "custom", trailing: "check" },
                { icon: "history", color: "#7E57C2", label: "Recent", value: { kind: "recent" } }
            ]
            let request = VeltoDialogs.showVeltoMenuSheet(root, items, "Quick Launch Bar",
                "A subtitle far longer than the sheet is wide, so it has to be cut off at the end "
                + "with an ellipsis rather than wrap onto a second line of the header", root.answer)
            let popup = openedPopup(request)
            const menu = popup.body.item
            const subtitle = findChild(menu, "subtitle")
            verify(subtitle.truncated)
            compare(subtitle.lineCount, 1)
            let tile = null
            const column = menu.contentItem.children[0]
            for (let i = 0; i < column.children.length; ++i) {
                const c = column.children[i]
                if (c.children.length === 1 && c.children[0].item !== undefined
                        && c.children[0].item.label === "Recent")
                    tile = c.children[0]
            }
            verify(tile !== null)
            compare(tile.Accessible.name, "Recent")
            mouseClick(tile)
            tryCompare(request, "done", true)
            compare(request.result.kind, "recent")

            request = VeltoDialogs.showVeltoMenuSheet(root, items, "Quick Launch Bar", "", root.answer)
            popup = openedPopup(request)
            keyClick(Qt.Key_Escape)
            tryCompare(request, "done", true)
            compare(request.result, undefined)
            compare(root.answers.length, 2)
            compare(root.answers[1], undefined)
        }

        function test_noWindowNoPopup() {
            const detached = detachedComponent.createObject(null)
            const request = VeltoDialogs.veltoConfirm(detached, { title: "x" }, root.answer)
            verify(request.done)
            compare(request.result, false)
            compare(request.popup, null)
            compare(root.answers, [false])
            detached.destroy()
        }
    }
}
