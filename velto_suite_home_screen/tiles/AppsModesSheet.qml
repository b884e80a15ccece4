pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Ui
import VeltoHome.Core

// The "All Apps" sheet: show hidden apps, keep All Apps in view, the sort, and (when the sort
// uses data the host does not give) the usage request. Every row shows the stored value.
ColumnLayout {
    id: sheet
    required property HomeLayout layout
    required property HomeScreenState state

    spacing: 0

    Text {
        Layout.fillWidth: true
        Layout.leftMargin: 4
        Layout.bottomMargin: 8
        text: "All Apps"
        font: VeltoText.title
        color: Theme.onSurface
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    SwitchRow {
        title: "Show All Apps"
        subtitle: sheet.layout.hiddenSubtitle
        isOn: sheet.state.settings.showHiddenApps
        onSwitched: value => sheet.state.settings.setShowHiddenAppsFromView(value)
    }
    SwitchRow {
        title: "Always Visible and Scroll Horizontally"
        subtitle: "Everything stays in view; All Apps fills the rest of the screen and scrolls sideways"
        isOn: sheet.layout.appsPinned
        onSwitched: sheet.layout.requestPin("apps")
    }

    Rectangle {
        Layout.fillWidth: true
        Layout.topMargin: 4
        Layout.bottomMargin: 4
        height: 1
        color: Theme.outlineVariant
    }

    ButtonGroup { id: sorts }
    Repeater {
        model: sheet.layout.sorts
        delegate: VeltoListTile {
            id: sortRow
            required property var modelData
            Layout.fillWidth: true
            title: modelData.label
            accessibleRole: Accessible.RadioButton
            Accessible.checkable: true
            Accessible.checked: radio.checked
            onClicked: sheet.state.settings.setSortFromView(modelData.value)
            leading: RadioButton {
                id: radio
                ButtonGroup.group: sorts
                checked: sheet.layout.sort === sortRow.modelData.name
                onClicked: sheet.state.settings.setSortFromView(sortRow.modelData.value)
                // The row is the radio button for assistive technology.
                Accessible.ignored: true
            }
        }
    }

    VeltoListTile {
        Layout.fillWidth: true
        visible: sheet.layout.usageRowShown
        title: "Counting only apps opened from here"
        subtitle: "Allow Usage access to sort by all use"
        trailing: VeltoButton {
            kind: "text"
            text: "Allow"
            onClicked: sheet.layout.askUsage()
        }
    }

    component SwitchRow: VeltoListTile {
        id: switchRow
        // The tile is a button whose own checked/toggled are final.
        property bool isOn
        signal switched(bool value)
        Layout.fillWidth: true
        accessibleRole: Accessible.CheckBox
        Accessible.checkable: true
        Accessible.checked: isOn
        onClicked: switched(!isOn)
        trailing: VeltoSwitch {
            checked: switchRow.isOn
            // The row is the switch for assistive technology.
            Accessible.ignored: true
            // The stored value decides; the switch never keeps a state of its own.
            onToggled: { const v = checked; checked = Qt.binding(() => switchRow.isOn); switchRow.switched(v) }
        }
    }
}
