import QtQuick
import VeltoHome.Core

// Put inside a control: reports a request for its context menu, the Menu key or Shift+F10 while
// the control has the focus, or a right click on it (which gives it the focus, so that the menu
// hands the focus back there).
TapHandler {
    id: trigger

    signal requested()

    // Opens the page's context menu for the control, after `fill` has filled its rows (a
    // ContextMenuModel): the menu of the nearest item above that carries one (the page).
    function openMenu(fill: var): bool {
        const menu = GridKeys.contextMenuAbove(trigger.parent)
        if (menu)
            menu.openFor(trigger.parent, fill)
        return menu !== null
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
            if (GridKeys.isMenuKey(event.key, event.modifiers)) {
                event.accepted = true
                trigger.requested()
            }
        }
    }
}
