import QtQuick
import Velto.Ui

// A settings row with a switch at its end; a tap anywhere on the row flips the switch.
VeltoListTile {
    id: row
    property bool value: false
    signal switched(bool value)

    trailing: VeltoSwitch {
        checked: row.value
        enabled: row.enabled
        Accessible.name: row.title
        onToggled: row.switched(checked)
    }
    onClicked: switched(!value)
}
