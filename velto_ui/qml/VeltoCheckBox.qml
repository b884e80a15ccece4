import QtQuick
import QtQuick.Templates as T

// The app's checkbox: an 18-pixel box with corners 6, filled with primary and a check mark
// while checked, outlined in on-surface-variant while not. The text stands after the box.
T.CheckBox {
    id: control

    readonly property var look: Theme.theme.checkBox

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: Math.max(implicitContentHeight + topPadding + bottomPadding, 40)
    padding: 11
    spacing: 12

    Accessible.name: text
    Accessible.checkable: true
    Accessible.checked: checked
    focusPolicy: Qt.StrongFocus

    VeltoControlAccess {
        control: control
        radius: 8
        role: Accessible.CheckBox
    }

    indicator: Rectangle {
        implicitWidth: 18
        implicitHeight: 18
        x: control.leftPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        radius: control.look.radius
        opacity: control.enabled ? 1 : 0.38
        color: control.checkState !== Qt.Unchecked ? Theme.primary : "transparent"
        border.width: control.checkState !== Qt.Unchecked ? 0 : 2
        border.color: Theme.onSurfaceVariant

        VeltoIcon {
            anchors.centerIn: parent
            visible: control.checkState !== Qt.Unchecked
            name: control.checkState === Qt.PartiallyChecked ? "remove" : "check"
            size: 16
            color: Theme.onPrimary
        }

        // The state veil around the box.
        Rectangle {
            anchors.centerIn: parent
            width: 40
            height: 40
            radius: 20
            color: Theme.onSurface
            opacity: control.down ? 0.12 : control.hovered || control.visualFocus ? 0.08 : 0
        }
    }

    contentItem: Text {
        leftPadding: control.text !== "" ? control.indicator.width + control.spacing : control.indicator.width
        text: control.text
        font.pixelSize: Theme.bodyLargeSize
        color: control.enabled ? Theme.onSurface : Theme.withAlpha(Theme.onSurface, 0.38)
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
}
