import QtQuick
import QtQuick.Templates as T

// The app's switch: a 52 x 32 track; while on, a primary track and a large thumb carrying a
// 16-pixel check mark; while off, an outlined track with a small thumb and no icon. The text,
// when given, stands before the switch and names it.
T.Switch {
    id: control

    readonly property var look: Theme.theme.switchControl

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding, 48)
    padding: 4
    spacing: 12
    rightPadding: indicator.width + (text !== "" ? spacing : 0) + padding

    Accessible.name: text
    Accessible.checkable: true
    Accessible.checked: checked
    focusPolicy: Qt.StrongFocus

    VeltoControlAccess {
        control: control
        radius: 16
        role: Accessible.CheckBox
    }

    indicator: Rectangle {
        implicitWidth: 52
        implicitHeight: 32
        x: control.width - width - control.padding
        y: control.topPadding + (control.availableHeight - height) / 2
        radius: height / 2
        opacity: control.enabled ? 1 : 0.38
        color: control.checked ? Theme.primary : Theme.surfaceContainerHighest
        border.width: control.checked ? 0 : 2
        border.color: Theme.outline

        Rectangle {
            readonly property real size: control.down ? 28 : control.checked ? 24 : 16
            width: size
            height: size
            radius: size / 2
            anchors.verticalCenter: parent.verticalCenter
            x: control.checked ? parent.width - 4 - size : (parent.height - size) / 2
            color: control.checked ? Theme.onPrimary : Theme.outline
            Behavior on x { enabled: !control.down; NumberAnimation { duration: 120 } }

            VeltoIcon {
                anchors.centerIn: parent
                visible: control.checked
                name: "check"
                size: control.look.checkIconSize
                color: Theme.onPrimaryContainer
            }
        }
    }

    contentItem: Text {
        text: control.text
        font.pixelSize: Theme.bodyLargeSize
        color: control.enabled ? Theme.onSurface : Theme.withAlpha(Theme.onSurface, 0.38)
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        leftPadding: control.padding
    }
}
