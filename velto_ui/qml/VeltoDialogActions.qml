pragma ComponentBehavior: Bound
import QtQuick

// The buttons of a dialog: one or two side by side at equal widths (12 apart), three or more
// stacked at full width (8 apart), always in the order given. An action is
// { text, kind: "text" | "filled" | "outlined" | "elevated", value, onClicked }: without
// onClicked it closes the dialog with its value.
Item {
    id: row

    property var actions: []
    readonly property int count: actions ? actions.length : 0
    readonly property bool stacked: count >= 3

    implicitHeight: grid.implicitHeight
    implicitWidth: grid.implicitWidth

    Grid {
        id: grid
        width: row.width
        columns: row.stacked ? 1 : Math.max(1, row.count)
        columnSpacing: 12
        rowSpacing: 8

        Repeater {
            model: row.actions
            delegate: VeltoDialogButton {
                required property var modelData
                required property int index
                objectName: "action" + index
                width: row.stacked || row.count < 2 ? grid.width
                                                    : (grid.width - 12 * (row.count - 1)) / row.count
                text: modelData.text || ""
                kind: modelData.kind || "text"
                onClicked: {
                    if (typeof modelData.onClicked === "function")
                        modelData.onClicked()
                    else
                        VeltoDialogs.pop(this, modelData.value)
                }
            }
        }
    }
}
