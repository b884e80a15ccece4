pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T

// The tooltip of an item: declare it inside the item and give it a text.
//     ToolButton { VeltoToolTip { text: "Pin Apps" } }
// Inside a control (anything with a `hovered` property) it follows the control's hover; inside
// a plain item, bind `shown` to the item's hover, e.g.
//     Item { HoverHandler { id: hover }  VeltoToolTip { text: label; shown: hover.hovered } }
// It appears when the pointer has rested for 300 ms,
// above the parent, its bottom edge 56 above the parent's centre, centred horizontally. The box is the inverse surface with corners 16 and a
// soft black shadow; the text is the medium title at weight 700 in on-inverse-surface.
T.ToolTip {
    id: tip

    readonly property var look: Theme.theme.toolTip
    // Set to show the tooltip without hovering (a long press, a test).
    property bool shown: false
    readonly property Item target: parent
    readonly property T.Control targetControl: target as T.Control
    readonly property bool targetHovered: targetControl !== null && targetControl.hovered

    visible: text !== "" && (shown || targetHovered)
    delay: look.delayMs
    timeout: -1
    margins: 8

    x: (target.width - implicitWidth) / 2
    // Above the target (a popup that would leave the window is pushed back inside by the
    // popup itself); below only when the look asks for it.
    y: look.above ? target.height / 2 - look.verticalOffset - implicitHeight
                  : target.height / 2 + look.verticalOffset

    implicitWidth: Math.min(contentItem.implicitWidth + leftPadding + rightPadding, 480)
    implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
    leftPadding: 16
    rightPadding: 16
    topPadding: 8
    bottomPadding: 8

    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutsideParent | T.Popup.CloseOnReleaseOutsideParent

    font.pixelSize: look.fontSize
    font.weight: look.fontWeight

    contentItem: Text {
        text: tip.text
        font: tip.font
        color: tip.look.textColor
        wrapMode: Text.Wrap
        Accessible.ignored: true
    }

    background: Item {
        // The shadow: rings widening over the blur distance, each a quarter of the shadow's
        // alpha, so the edge fades out softly. Plain rectangles draw on every renderer.
        Repeater {
            model: 4
            delegate: Rectangle {
                required property int index
                readonly property real spread: (index + 1) * tip.look.shadowBlur / 4
                x: -spread
                y: 2 - spread
                width: tip.width + 2 * spread
                height: tip.height + 2 * spread
                radius: tip.look.radius + spread
                color: Theme.withAlpha(tip.look.shadowColor, tip.look.shadowColor.a / 4)
            }
        }
        Rectangle {
            anchors.fill: parent
            radius: tip.look.radius
            color: tip.look.background
        }
    }

    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 120 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 80 } }
}
