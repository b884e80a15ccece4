import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T

// The app's buttons, one file for the four kinds:
//   kind "filled"   - full width, 52 high, stadium, primary fill, medium title at weight 600
//   kind "outlined" - full width, 52 high, stadium, one pixel of outline variant
//   kind "text"     - stadium, no fill
//   kind "elevated" - flat (no elevation), surface-container-low fill
// "Full width" takes the width of a layout cell (Layout.fillWidth); in a Column or an
// anchored place give it `width: parent.width`. An optional glyph stands before the text.
// toolTip, when set, shows above the button and names it for assistive technology when the
// button has no text.
T.Button {
    id: button

    property string kind: "filled"
    property string glyph: ""
    property string toolTip: ""
    readonly property bool fullWidth: kind === "filled" || kind === "outlined"
    readonly property var look: kind === "filled" ? Theme.theme.filledButton
                              : kind === "outlined" ? Theme.theme.outlinedButton
                              : kind === "text" ? Theme.theme.textButton
                              : Theme.theme.elevatedButton
    readonly property color fill: kind === "filled" || kind === "elevated" ? look.background : "transparent"
    readonly property color ink: !enabled ? Theme.withAlpha(Theme.onSurface, 0.38) : look.foreground

    Layout.fillWidth: fullWidth
    implicitWidth: Math.max(64, label.implicitWidth + (glyph !== "" ? glyphItem.implicitWidth
                                 + (text !== "" ? spacing : 0) : 0) + leftPadding + rightPadding)
    implicitHeight: fullWidth ? look.height : Math.max(40, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: kind === "text" ? 12 : 24
    rightPadding: leftPadding
    topPadding: 0
    bottomPadding: 0
    spacing: 8
    focusPolicy: Qt.StrongFocus

    font.pixelSize: kind === "filled" ? look.fontSize : Theme.labelLargeSize
    font.weight: kind === "filled" ? look.fontWeight : Font.Medium
    font.capitalization: Font.MixedCase

    Accessible.role: Accessible.Button
    Accessible.name: text !== "" ? text : toolTip

    // A plain child rather than contentItem: its pieces size the button by id.
    Row {
        x: button.leftPadding
        y: button.topPadding
        width: button.availableWidth
        height: button.availableHeight
        spacing: button.glyph !== "" && button.text !== "" ? button.spacing : 0
        Item {
            // Centres the row inside the button however wide the button is.
            width: Math.max(0, (button.availableWidth - glyphItem.width - label.width
                                - parent.spacing) / 2)
            height: 1
        }
        VeltoIcon {
            id: glyphItem
            visible: button.glyph !== ""
            width: visible ? implicitWidth : 0
            anchors.verticalCenter: parent.verticalCenter
            name: button.glyph
            size: 18
            color: button.ink
        }
        Text {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            text: button.text
            font: button.font
            color: button.ink
            elide: Text.ElideRight
            width: Math.min(implicitWidth, button.availableWidth - glyphItem.width - parent.spacing)
        }
    }

    background: Rectangle {
        implicitHeight: 40
        radius: height / 2
        color: !button.enabled && button.fill.a > 0
               ? Theme.withAlpha(Theme.onSurface, 0.12) : button.fill
        border.color: button.kind === "outlined"
                      ? (button.enabled ? button.look.borderColor : Theme.withAlpha(Theme.onSurface, 0.12))
                      : "transparent"
        border.width: button.kind === "outlined" ? button.look.borderWidth : 0

        // Hover and press are a veil of the text colour over the fill.
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: button.ink
            opacity: button.down ? 0.12 : (button.hovered || button.visualFocus) ? 0.08 : 0
        }
    }

    VeltoToolTip {
        text: button.toolTip
    }

    VeltoControlAccess {
        control: button
        radius: height / 2
    }
}
