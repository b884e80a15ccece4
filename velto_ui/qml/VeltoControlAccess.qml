pragma ComponentBehavior: Bound
import QtQuick
import QtQml.Models
import QtQuick.Templates as T

// The shared keyboard and assistive behaviour of a control, added as its child:
//     VeltoControlAccess { control: button; radius: height / 2 }
// - Enter and Return act like a click (buttons already take Space);
// - the accessibility press and toggle actions run the click path, so a screen reader's action
//   does exactly what a pointer click does (a switch stores its setting, a row opens its page);
// - a focus ring from the theme shows while the control has keyboard focus.
// `activate()` is that one path: a checkable control flips first and reports toggled(), then
// every control reports clicked(), as a pointer release does.
Item {
    id: access

    required property T.AbstractButton control
    // The control's corner radius, for the ring.
    property real radius: 0
    // The ring is drawn unless the control draws its own.
    property bool ring: true
    // The role the control is announced with, when not its kind's default. Qt's controls put
    // their default role back when assistive technology becomes active, over the one asked
    // for in QML; it is set again once the control is complete. (Qt 6.4's bridge reports a
    // control's own kind whatever the role says: a row stays a list item there, with its
    // checked state. The role is not written again on each change: a write while a view is
    // taken down at exit reached a control already half gone.)
    property int role: -1

    function applyRole() {
        // The control goes first when a view is taken down.
        if (control && role >= 0 && control.Accessible.role !== role)
            control.Accessible.role = role
    }
    onRoleChanged: applyRole()
    Component.onCompleted: applyRole()

    function activate() {
        if (!control || !control.enabled || !control.visible)
            return false
        if (control.checkable) {
            control.toggle()
            control.toggled()
        }
        control.clicked()
        return true
    }

    anchors.fill: parent

    Connections {
        target: access.control ? access.control.Keys : null
        function onReturnPressed(event) { event.accepted = access.activate() }
        function onEnterPressed(event) { event.accepted = access.activate() }
    }
    Connections {
        target: access.control ? access.control.Accessible : null
        function onPressAction() { access.activate() }
    }
    // Only a checkable control offers the toggle action: a reader lists every action handled.
    Instantiator {
        model: access.control.checkable ? 1 : 0
        delegate: Connections {
            target: access.control ? access.control.Accessible : null
            function onToggleAction() { access.activate() }
        }
    }

    VeltoFocusRing {
        control: access.control
        controlRadius: access.radius
        shown: access.ring && access.control.visualFocus
    }
}
