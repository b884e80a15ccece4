import QtQuick
import QtQuick.Controls
import QtTest
import Velto.Ui

// Every control of the kit tells assistive technology what it is and what it is called.
Item {
    id: root
    width: 800
    height: 600

    Component { id: textButton; VeltoButton { kind: "filled"; text: "Save" } }
    Component { id: glyphButton; VeltoButton { kind: "text"; glyph: "add"; toolTip: "Add a bar" } }
    Component { id: iconButton; VeltoIconButton { glyph: "close"; toolTip: "Clear search" } }
    Component { id: dialogButton; VeltoDialogButton { kind: "text"; text: "Not now" } }
    Component { id: switchRow; VeltoSwitch { text: "Show the clock"; checked: true } }
    Component { id: checkBox; VeltoCheckBox { text: "Count launches" } }
    Component { id: chip; VeltoChip { text: "Most used"; checkable: true } }
    Component { id: listTile; VeltoListTile { title: "App size"; subtitle: "Large" } }
    Component { id: menuTile; VeltoMenuTile { item: ({ icon: "history", label: "Recently used" }) } }
    Component { id: textField; VeltoTextField { label: "Bar name" } }
    Component { id: searchBar; VeltoSearchBar { placeholderText: "Search Apps or Web" } }
    Component {
        id: valueSlider
        VeltoValueSlider { width: 400; min: 0.6; max: 1.6; value: 1.25; accessibleName: "App size" }
    }
    Component { id: countdown; Countdown { duration: 1600; active: false } }

    TestCase {
        name: "Accessibility"
        when: windowShown

        function test_roleAndName_data() {
            return [
                { tag: "button: its text", component: textButton,
                  role: Accessible.Button, name: "Save" },
                { tag: "glyph button: its tooltip", component: glyphButton,
                  role: Accessible.Button, name: "Add a bar" },
                { tag: "icon button: its tooltip", component: iconButton,
                  role: Accessible.Button, name: "Clear search" },
                { tag: "dialog action", component: dialogButton,
                  role: Accessible.Button, name: "Not now" },
                { tag: "switch row: its title", component: switchRow,
                  role: Accessible.CheckBox, name: "Show the clock", checked: true },
                { tag: "checkbox", component: checkBox,
                  role: Accessible.CheckBox, name: "Count launches", checked: false },
                { tag: "chip", component: chip, role: Accessible.CheckBox, name: "Most used" },
                { tag: "list tile: its title", component: listTile,
                  role: Accessible.ListItem, name: "App size" },
                { tag: "menu row: its title", component: menuTile,
                  role: Accessible.MenuItem, name: "Recently used" },
                { tag: "text field: its label", component: textField,
                  role: Accessible.EditableText, name: "Bar name" },
                { tag: "search bar: its hint", component: searchBar,
                  role: Accessible.EditableText, name: "Search Apps or Web" },
                { tag: "slider: label and value", component: valueSlider, part: "slider",
                  role: Accessible.Slider, name: "App size 1.25" },
                { tag: "countdown pause", component: countdown, child: "pauseButton",
                  role: Accessible.Button, name: "Pause the countdown" },
                { tag: "countdown seconds", component: countdown, child: "secondsText",
                  role: Accessible.StaticText, name: "2 seconds left" },
            ]
        }

        function test_roleAndName(data) {
            const made = createTemporaryObject(data.component, root)
            verify(made !== null)
            let target = made
            if (data.part)
                target = made[data.part]
            if (data.child)
                target = findChild(made, data.child)
            verify(target !== null)
            compare(target.Accessible.role, data.role)
            compare(target.Accessible.name, data.name)
            if (data.checked !== undefined)
                compare(target.Accessible.checked, data.checked)
        }
    }
}
