import QtQuick

// Put inside a control: reports a request for its context menu, the Menu key or Shift+F10 while
// the control has the focus, or a right click on it (which gives it the focus, so that the menu
// hands the focus back there).
TapHandler {
    id: trigger

    signal requested()

    // Opens the page's context menu for the control, after `fill` has filled its rows (a
    // ContextMenuModel): the menu of the nearest item above that carries one (the page).
    function openMenu(fill: var): bool {
        for (let item = trigger.parent; item; item = item.parent) {
            const menu = item["contextMenu"]
            if (menu) {
                menu.openFor(trigger.parent, fill)
                return true
            }
        }
        return false
    }

    acceptedButtons: Qt.RightButton
    onTapped: {
        trigger.parent.forceActiveFocus(Qt.MouseFocusReason)
        trigger.requested()
    }

    // Beside any key handling of the control's own, not instead of it.
    property Connections keys: Connections {
        target: trigger.parent ? trigger.parent.Keys : null
        function onPressed(event) {
            if (event.key === Qt.Key_Menu
                    || (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier))) {
                event.accepted = true
                trigger.requested()
            }
        }
    }
}
