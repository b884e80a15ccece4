pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls

// The copy-and-paste toolbar of a text field, shown just above it.
Popup {
    id: toolbar

    // A TextInput or a TextEdit: both offer the selection and the editing calls used here.
    property var field: null
    readonly property bool hasSelection: field !== null && field.selectedText.length > 0

    function openFor(target) {
        field = target
        const p = target.mapToItem(parent, 0, 0)
        x = Math.max(0, p.x)
        y = Math.max(0, p.y - implicitHeight - 8)
        open()
    }

    parent: Overlay.overlay
    padding: 4
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    focus: false

    background: Rectangle {
        radius: 16
        color: Theme.surfaceContainerHigh
        border.width: 1
        border.color: Theme.outlineVariant
    }

    contentItem: Row {
        spacing: 2
        Repeater {
            model: [
                { text: "Cut", shown: toolbar.hasSelection && !toolbar.field.readOnly,
                  run: () => toolbar.field.cut() },
                { text: "Copy", shown: toolbar.hasSelection, run: () => toolbar.field.copy() },
                { text: "Paste", shown: toolbar.field !== null && toolbar.field.canPaste,
                  run: () => toolbar.field.paste() },
                { text: "Select all", shown: toolbar.field !== null && toolbar.field.length > 0,
                  run: () => toolbar.field.selectAll() }
            ]
            delegate: ToolButton {
                required property var modelData
                visible: modelData.shown
                text: modelData.text
                Accessible.role: Accessible.Button
                Accessible.name: text
                onClicked: {
                    modelData.run()
                    toolbar.close()
                }
            }
        }
    }
}
