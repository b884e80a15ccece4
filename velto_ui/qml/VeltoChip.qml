import QtQuick
import QtQuick.Templates as T

// A chip: a stadium 32 high edged in outline variant, with an optional glyph before the text.
// A checkable chip that is checked fills with secondary-container and loses its edge.
T.Button {
    id: chip

    property string glyph: ""
    readonly property var look: Theme.theme.chip
    readonly property color ink: !enabled ? Theme.withAlpha(Theme.onSurface, 0.38)
                                          : checked ? Theme.onSecondaryContainer : Theme.onSurfaceVariant

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: 32
    leftPadding: glyph !== "" ? 8 : 16
    rightPadding: 16
    topPadding: 0
    bottomPadding: 0
    spacing: 8
    font.pixelSize: Theme.labelLargeSize
    font.weight: Font.Medium
    font.capitalization: Font.MixedCase

    Accessible.name: text
    Accessible.checkable: checkable
    Accessible.checked: checked
    focusPolicy: Qt.StrongFocus

    VeltoControlAccess {
        control: chip
        radius: height / 2
        role: chip.checkable ? Accessible.CheckBox : Accessible.Button
    }

    contentItem: Row {
        spacing: chip.glyph !== "" ? chip.spacing : 0
        VeltoIcon {
            visible: chip.glyph !== ""
            width: visible ? 18 : 0
            anchors.verticalCenter: parent.verticalCenter
            name: chip.glyph
            size: 18
            color: chip.checked ? chip.ink : Theme.primary
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: chip.text
            font: chip.font
            color: chip.ink
        }
    }

    background: Rectangle {
        radius: height / 2
        color: chip.checked ? Theme.secondaryContainer : "transparent"
        border.color: chip.look.borderColor
        border.width: chip.checked ? 0 : chip.look.borderWidth
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: chip.ink
            opacity: chip.down ? 0.12 : chip.hovered || chip.visualFocus ? 0.08 : 0
        }
    }
}
