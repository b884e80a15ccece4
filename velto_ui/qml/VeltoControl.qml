import QtQuick
import QtQuick.Templates as T

// The base of every control a user acts on that is not one of the kit's named controls: a
// button that takes the focus by Tab and by click, acts on Space, Enter and the accessibility
// press action through one path, draws the theme's focus ring, and reports its true state
// (disabled, checked, selected) to assistive technology. Give it `text` (its accessible name)
// or set Accessible.name; set `focusRadius` to the corner radius of its shape.
T.AbstractButton {
    id: control

    property real focusRadius: 0
    // Whether the control is the chosen one of a group (a selected row).
    // How it is announced: a button, or a check box while checkable.
    property int accessibleRole: checkable ? Accessible.CheckBox : Accessible.Button
    property bool selectable: false
    property bool selected: false
    readonly property alias access: access

    // The click path, for callers that act for the user (a menu, a shortcut).
    function activate() {
        return access.activate()
    }

    focusPolicy: Qt.StrongFocus
    activeFocusOnTab: true
    hoverEnabled: true

    Accessible.name: text
    Accessible.checkable: checkable
    Accessible.checked: checked
    Accessible.selectable: selectable
    Accessible.selected: selected
    Accessible.focusable: true
    Accessible.focused: activeFocus

    VeltoControlAccess {
        id: access
        control: control
        radius: control.focusRadius
        role: control.accessibleRole
    }
}
