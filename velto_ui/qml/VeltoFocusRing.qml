import QtQuick

// The keyboard focus ring of a control: a theme-coloured outline a small gap outside the
// control's edge, following its corner radius. It shows only for focus that came from the
// keyboard (or was given as if it had), never after a pointer press.
Rectangle {
    id: ring
    objectName: "focusRing"

    // The control it surrounds; the ring is usually its child.
    required property Item control
    // The corner radius of the control's own shape.
    property real controlRadius: 0
    // When the ring shows: the owner binds it to the control's keyboard focus (a control's
    // visualFocus); by default any active focus.
    property bool shown: ring.control ? ring.control.activeFocus : false

    readonly property real outset: Theme.focusRingWidth + Theme.focusRingGap

    x: -outset
    y: -outset
    width: control ? control.width + 2 * outset : 0
    height: control ? control.height + 2 * outset : 0
    z: 100
    radius: controlRadius > 0 ? controlRadius + outset : 0
    color: "transparent"
    border.color: Theme.focusRingColor
    border.width: Theme.focusRingWidth
    visible: shown && control.visible && control.enabled
    Accessible.ignored: true
}
