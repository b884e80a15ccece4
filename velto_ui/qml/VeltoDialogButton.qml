import QtQuick
import QtQuick.Controls

// A button of a dialog's action area: at least 48 high, fully rounded. "text" is a soft grey
// pill, "filled" a solid pill in the primary colour, "outlined" has no outline here, and
// "elevated" keeps only the minimum height.
Button {
    id: button

    property string kind: "text"

    readonly property color fill: kind === "filled" ? Theme.primary
                                : kind === "text" ? Theme.surfaceContainerHighest
                                : kind === "elevated" ? Theme.surfaceContainerLow
                                : "transparent"
    readonly property color ink: kind === "filled" ? Theme.scheme.onPrimary
                               : kind === "text" ? Theme.scheme.onSurface
                               : Theme.primary

    implicitHeight: 48
    implicitWidth: Math.max(64, implicitContentWidth + 48)
    padding: 0
    topInset: 0
    bottomInset: 0
    leftInset: 0
    rightInset: 0
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus

    Accessible.role: Accessible.Button
    Accessible.name: text

    background: Rectangle {
        radius: height / 2
        color: button.fill
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: button.ink
            opacity: button.down ? 0.12 : button.hovered || button.visualFocus ? 0.08 : 0
        }
    }

    VeltoControlAccess {
        control: button
        radius: height / 2
    }

    contentItem: Text {
        text: button.text
        color: button.ink
        font.pixelSize: Theme.labelLargeSize
        font.weight: button.kind === "filled" ? Font.Bold
                   : button.kind === "text" ? Font.DemiBold : Font.Medium
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
}
