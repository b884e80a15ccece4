import QtQuick
import QtQuick.Controls
import Velto.Ui

// The pulsing button that ends edit mode: a gradient pill with a soft accent glow, a check and
// the word "Save", whose opacity breathes once every 2.2 seconds.
VeltoControl {
    id: button
    // The action: emitted when the button is pressed (edit mode's finishEdit).
    signal saveRequested()
    // 0 -> 1 -> 0 over 2 x 1100 ms, eased in and out.
    property real pulse: 0

    // The pointer has moved over the button since it appeared: edit mode often starts with the
    // pointer resting where the button then shows, and the tooltip must not pop up by itself.
    property bool pointerMoved: false
    property point restingAt: Qt.point(-1, -1)

    implicitHeight: 44
    implicitWidth: implicitContentWidth + 28
    focusRadius: height / 2
    text: "Save and finish editing"
    // Out of sight outside edit mode, and out of the accessibility tree with it.
    Accessible.ignored: !visible
    ToolTip.visible: (hovered && pointerMoved) || visualFocus
    ToolTip.delay: 300
    ToolTip.text: text
    onClicked: button.saveRequested()
    onVisibleChanged: {
        pointerMoved = false
        restingAt = Qt.point(-1, -1)
    }

    HoverHandler {
        onPointChanged: {
            // The scene position: the row may move the button under a still pointer.
            const p = point.scenePosition
            if (button.restingAt.x < 0)
                button.restingAt = p
            else if (Math.abs(p.x - button.restingAt.x) + Math.abs(p.y - button.restingAt.y) > 2)
                button.pointerMoved = true
        }
    }

    SequentialAnimation {
        loops: Animation.Infinite
        running: button.visible
        NumberAnimation { target: button; property: "pulse"; from: 0; to: 1; duration: 1100; easing.type: Easing.InOutQuad }
        NumberAnimation { target: button; property: "pulse"; from: 1; to: 0; duration: 1100; easing.type: Easing.InOutQuad }
    }

    background: Item {
        // The glow: rings of accent fading out over 10 pixels around the pill.
        Repeater {
            model: 5
            delegate: Rectangle {
                required property int index
                readonly property real spread: (index + 1) * 2
                x: -spread
                y: -spread
                width: parent.width + 2 * spread
                height: parent.height + 2 * spread
                radius: height / 2
                color: Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.6 / 5)
            }
        }
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: Theme.accent }
                GradientStop { position: 1; color: "#6A1B9A" }
            }
        }
    }
    contentItem: Item {
        implicitWidth: children[0].implicitWidth
        implicitHeight: children[0].implicitHeight
        Row {
            anchors.centerIn: parent
            spacing: 4
            Text {
                anchors.verticalCenter: parent.verticalCenter
                font.family: Theme.iconFont
                font.pixelSize: 32
                font.bold: true
                color: "white"
                text: Theme.glyph("check")
                Accessible.ignored: true
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "Save"
                Accessible.ignored: true
                color: "white"
                font.pixelSize: Theme.titleMediumSize
                font.weight: Font.Bold
                font.letterSpacing: 0.5
                opacity: 0.25 + 0.75 * button.pulse
            }
        }
    }
}
