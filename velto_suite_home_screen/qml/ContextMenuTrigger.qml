import QtQuick

// Put inside a control: reports a request for its context menu, the Menu key or Shift+F10 while
// the control has the focus, or a right click on it (which gives it the focus, so that the menu
// hands the focus back there).
TapHandler {
    id: trigger

    signal requested()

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
