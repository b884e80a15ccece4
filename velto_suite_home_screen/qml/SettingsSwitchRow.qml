import QtQuick
import Velto.Ui

// A settings row with a switch at its end; a tap anywhere on the row flips the switch.
VeltoListTile {
    id: row
    property bool checked: false
    signal toggled(bool value)

    trailing: VeltoSwitch {
        checked: row.checked
        enabled: row.enabled
        Accessible.name: row.title
        onToggled: row.toggled(checked)
    }
    onClicked: toggled(!checked)
}
