import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtTest
import Velto.Ui

Item {
    id: root
    width: 800
    height: 600

    Component {
        id: fieldComponent
        VeltoTextField { width: 300 }
    }

    Component {
        id: tipHostComponent
        Control {
            x: 300; y: 300; width: 40; height: 40
            hoverEnabled: true
            property alias tip: tip
            VeltoToolTip { id: tip; text: "Pin Apps" }
        }
    }

    Component {
        id: longListComponent
        ListView {
            width: 200; height: 200
            model: 100
            delegate: Text { text: index; height: 24 }
            ScrollBar.vertical: VeltoScrollBar { }
        }
    }

    Component {
        id: switchComponent
        VeltoSwitch { text: "Show clock" }
    }

    Component {
        id: stackComponent
        StackView { width: 400; height: 400; initialItem: Item {} }
    }

    Component {
        id: pageComponent
        Item { property string name: "" }
    }

    Component { id: searchBarLook; VeltoSearchBar { width: 320 } }
    Component { id: filledLook; VeltoButton { kind: "filled"; text: "Save"; width: 300 } }
    Component { id: outlinedLook; VeltoButton { kind: "outlined"; text: "Restore"; width: 300 } }
    Component { id: textLook; VeltoButton { kind: "text"; text: "Cancel" } }
    Component { id: elevatedLook; VeltoButton { kind: "elevated"; text: "More" } }
    Component { id: checkBoxLook; VeltoCheckBox { text: "Count launches" } }
    Component { id: chipLook; VeltoChip { text: "Most used" } }
    Component { id: menuLook; VeltoPopupMenu { MenuItem { text: "Remove this bar" } } }
    Component { id: listTileLook; VeltoListTile { title: "App size"; width: 300 } }
    Component { id: dialogLook; VeltoDialogFrame { title: "Pin?"; width: 400 } }
    Component { id: titleBarLook; VeltoTitleBar { title: "Settings"; width: 400 } }
    Component { id: snackLook; VeltoSnackBar { } }
    Component { id: sheetLook; VeltoSheetPopup { builder: Component { Item { implicitHeight: 100 } } } }

    function same(a, b) {
        return Qt.colorEqual(a, b)
    }

    TestCase {
        name: "ThemeRoles"
        when: windowShown

        function test_rolesComeFromTheDerivedScheme() {
            const roles = ["primary", "onPrimary", "primaryContainer", "onPrimaryContainer",
                           "secondary", "onSecondary", "secondaryContainer", "onSecondaryContainer",
                           "tertiary", "onTertiary", "tertiaryContainer", "onTertiaryContainer",
                           "error", "onError", "errorContainer", "onErrorContainer",
                           "surface", "onSurface", "surfaceVariant", "onSurfaceVariant",
                           "surfaceDim", "surfaceBright", "surfaceContainerLowest",
                           "surfaceContainerLow", "surfaceContainer", "surfaceContainerHigh",
                           "surfaceContainerHighest", "outline", "outlineVariant",
                           "inverseSurface", "inversePrimary", "scrim", "shadow"]
            for (const role of roles)
                verify(same(Theme[role], ColorScheme.roles[role]), role)
            verify(same(Theme.onInverseSurface, ColorScheme.roles.inverseOnSurface))
            verify(same(Theme.surfaceContainerLow, "#22191B"))
            verify(same(Theme.primary, "#FFB2BF"))
            verify(same(Theme.background, "#12061C"))
            verify(same(Theme.accent, "#D81B60"))
        }

        function test_missingRolesFallBack() {
            const theme = AppTheme.themed({ surface: "#101010", onSurface: "#eeeeee",
                                            onBackground: "#abcdef" })
            verify(same(theme.searchBar.background, "#101010"))
            verify(same(theme.searchBar.borderColor, "#abcdef"))
            verify(same(theme.toolTip.background, "#eeeeee"))
            verify(same(theme.toolTip.textColor, "#101010"))
            verify(same(theme.field.fillColor, "#101010"))
        }

        function test_titleStyleIsMediumTitleBold() {
            compare(VeltoText.title.pixelSize, 16)
            compare(VeltoText.title.weight, Font.Bold)
        }

        function test_iconFontIsEmbedded() {
            tryVerify(() => Theme.iconFont === "Material Icons")
            compare(Theme.glyph("push_pin"), "\uf10d")
            compare(Theme.glyph("unknown_name"), "unknown_name")
        }
    }

    // Each row of the theme's component table, read off the drawn controls.
    TestCase {
        name: "ComponentLook"
        when: windowShown

        // "a.b.c" on obj, with "children[n]" steps.
        function valueAt(obj, path) {
            let v = obj
            for (const step of path.split(".")) {
                const m = step.match(/^(\w+)\[(\d+)\]$/)
                v = m ? v[m[1]][Number(m[2])] : v[step]
            }
            return v
        }

        function test_setting_data() {
            const stadium = o => o.background.radius === o.background.height / 2
            return [
                { tag: "search bar", component: searchBarLook, expect: {
                    "height": 44, "background.radius": 24, "leftPadding": 12, "rightPadding": 12,
                    "background.border.width": 1, "background.border.color": Theme.outlineVariant,
                    "background.color": Theme.surfaceContainerLow } },
                { tag: "filled button", component: filledLook, check: stadium, expect: {
                    "height": 52, "font.pixelSize": 16, "font.weight": Font.DemiBold } },
                { tag: "outlined button", component: outlinedLook, check: stadium, expect: {
                    "height": 52, "background.border.width": 1,
                    "background.border.color": Theme.outlineVariant } },
                { tag: "text button", component: textLook, check: stadium, expect: {
                    "background.color": "transparent" } },
                { tag: "elevated button: flat", component: elevatedLook, check: stadium, expect: {
                    "background.color": Theme.surfaceContainerLow } },
                { tag: "checkbox", component: checkBoxLook, expect: { "indicator.radius": 6 } },
                { tag: "chip", component: chipLook, check: stadium, expect: {
                    "background.border.color": Theme.outlineVariant,
                    "background.border.width": 1 } },
                { tag: "popup menu", component: menuLook, expect: {
                    "background.radius": 16, "background.color": Theme.surfaceContainerLow,
                    "Material.elevation": 6 } },
                { tag: "bottom sheet: top corners only", component: sheetLook, open: true,
                  expect: { "background.radius": 24, "background.color": Theme.surfaceContainerLow,
                            "background.children[0].height": 24 } },
                { tag: "snack bar", component: snackLook, expect: { "background.radius": 16 } },
                { tag: "list tile", component: listTileLook, expect: {
                    "leftPadding": 4, "rightPadding": 4, "topPadding": 0, "bottomPadding": 0 } },
                { tag: "title bar", component: titleBarLook, expect: {
                    "background.color": Theme.surface, "look.titleSize": 22,
                    "look.titleWeight": Font.DemiBold, "look.elevation": 0 } },
                { tag: "dialog", component: dialogLook, expect: { "radius": 24 } },
            ]
        }

        function test_setting(data) {
            const made = createTemporaryObject(data.component, root)
            verify(made !== null)
            if (data.open) {
                made.open()
                tryVerify(() => made.opened)
            }
            for (const path in data.expect) {
                const want = data.expect[path]
                const got = valueAt(made, path)
                if (typeof want === "number")
                    fuzzyCompare(got, want, 0.001, path)
                else
                    verify(same(got, want), path + ": " + got + " wanted " + want)
            }
            if (data.check)
                verify(data.check(made), "stadium shape")
        }
    }

    TestCase {
        name: "TextFieldBorder"
        when: windowShown

        function test_borderFollowsState_data() {
            return [
                { tag: "idle", enabled: true, focused: false, error: "", color: Theme.outlineVariant, width: 1 },
                { tag: "focused", enabled: true, focused: true, error: "", color: Theme.primary, width: 1.6 },
                { tag: "error", enabled: true, focused: false, error: "Wrong", color: Theme.error, width: 1 },
                { tag: "error and focused", enabled: true, focused: true, error: "Wrong", color: Theme.error, width: 1.6 },
                { tag: "disabled wins over error", enabled: false, focused: false, error: "Wrong",
                  color: Theme.withAlpha(Theme.outlineVariant, 0.5), width: 1 },
            ]
        }

        function test_borderFollowsState(data) {
            const field = createTemporaryObject(fieldComponent, root,
                                                { enabled: data.enabled, errorText: data.error })
            verify(field)
            if (data.focused) {
                field.forceActiveFocus()
                verify(field.activeFocus)
            }
            const box = field.background.children[0]
            verify(same(box.border.color, data.color), String(box.border.color))
            fuzzyCompare(box.border.width, data.width, 0.001)
            compare(box.radius, 16)
            verify(same(box.color, Theme.surfaceContainerLow))
        }
    }

    TestCase {
        name: "ToolTip"
        when: windowShown

        function test_showsAboveItsTargetAfterTheDelay() {
            const host = createTemporaryObject(tipHostComponent, root)
            const tip = host.tip
            compare(tip.delay, 300)
            tip.shown = true
            // The delay starts now: the tip cannot be open within the same event.
            verify(!tip.opened)
            tryVerify(() => tip.opened)
            // Its bottom edge sits 56 above the centre of its target.
            fuzzyCompare(tip.y + tip.height, host.height / 2 - 56, 0.5)
            verify(tip.y < 0)
            fuzzyCompare(tip.x + tip.width / 2, host.width / 2, 0.5)
        }

        function test_hoverOpensIt() {
            const host = createTemporaryObject(tipHostComponent, root)
            mouseMove(host, 20, 20)
            tryVerify(() => host.tip.opened)
            mouseMove(root, 5, 5)
            tryVerify(() => !host.tip.visible)
        }
    }

    TestCase {
        name: "ScrollBar"
        when: windowShown

        function test_visibleBeforeAnyScrolling() {
            const list = createTemporaryObject(longListComponent, root)
            const bar = list.ScrollBar.vertical
            verify(bar.visible)
            compare(bar.policy, ScrollBar.AlwaysOn)
            compare(bar.position, 0)
            compare(bar.width, 4)
            verify(bar.contentItem.visible)
            verify(bar.contentItem.height > 0)
            compare(bar.topPadding, 2)
            compare(bar.rightPadding, 0)
            verify(bar.interactive)
        }
    }

    TestCase {
        name: "Switch"
        when: windowShown

        function test_checkMarkOnlyWhileOn() {
            const control = createTemporaryObject(switchComponent, root)
            const icon = control.indicator.children[0].children[0]
            verify(!icon.visible)
            control.toggle()
            verify(icon.visible)
            compare(icon.size, 16)
            compare(control.Accessible.name, "Show clock")
        }
    }

    TestCase {
        name: "NavHistory"
        when: windowShown

        function test_pushReturnsThePageResult() {
            const stack = createTemporaryObject(stackComponent, root)
            NavHistory.navigatorKey = stack
            let got = "none"
            NavHistory.push(pageComponent, { name: "picker" }, result => { got = result })
            compare(stack.depth, 2)
            compare(stack.currentItem.name, "picker")
            NavHistory.pop("chosen")
            compare(got, "chosen")
            compare(stack.depth, 1)
        }

        function test_leavingWithoutAResultYieldsUndefined() {
            const stack = createTemporaryObject(stackComponent, root)
            NavHistory.navigatorKey = stack
            let got = "none"
            NavHistory.push(pageComponent, {}, result => { got = result })
            stack.pop()      // the system back action
            compare(got, undefined)
            compare(NavHistory.debugLabel, "velto app")
        }
    }
}
