import QtQuick
import Velto.Ui

// A settings row with a switch at its end; a tap anywhere on the row flips the switch. The row
// is the one control a keyboard or a screen reader meets: a check box named by its title whose
// press, toggle, Space and Enter all go through `switched`, as a tap does, so the setting is
// stored whichever way it was flipped. The switch only shows the stored value.
VeltoListTile {
    id: row
    property bool value: false
    signal switched(bool value)

    // The title lines up with the rows that carry an icon.
    leadingSlot: true
    accessibleRole: Accessible.CheckBox
    Accessible.checkable: true
    Accessible.checked: value

    trailing: VeltoSwitch {
        checked: row.value
        enabled: row.enabled
        focusPolicy: Qt.NoFocus
        Accessible.ignored: true
        // A tap on the switch itself is a tap on the row; the switch is not flipped here
        // but follows the stored value.
        onToggled: {
            checked = Qt.binding(() => row.value)
            row.switched(!row.value)
        }
    }
    onClicked: switched(!value)
}
