import QtQuick
import QtQuick.Controls
import Qt5Compat.GraphicalEffects
import Velto.Ui

// The pulsing button that ends edit mode: a gradient pill with a soft accent glow, a check and
// the word "Save", whose opacity breathes once every 2.2 seconds.
AbstractButton {
    id: button
    // Runs when the button is pressed.
    property var saveAction: null
    // 0 -> 1 -> 0 over 2 x 1100 ms, eased in and out.
    property real pulse: 0

    implicitHeight: 44
    implicitWidth: content.implicitWidth + 28
    hoverEnabled: true
    focusPolicy: Qt.NoFocus
    Accessible.role: Accessible.Button
    Accessible.name: "Save and finish editing"
    ToolTip.visible: hovered
    ToolTip.delay: 300
    ToolTip.text: "Save and finish editing"
    onClicked: if (saveAction) saveAction()

    SequentialAnimation on pulse {
        loops: Animation.Infinite
        running: button.visible
        NumberAnimation { from: 0; to: 1; duration: 1100; easing.type: Easing.InOutQuad }
        NumberAnimation { from: 1; to: 0; duration: 1100; easing.type: Easing.InOutQuad }
    }

    background: Item {
        RectangularGlow {
            anchors.fill: pill
            glowRadius: 10
            spread: 0.1
            cornerRadius: pill.radius + glowRadius
            color: Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.6)
        }
        Rectangle {
            id: pill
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
        Row {
            id: content
            anchors.centerIn: parent
            spacing: 4
            Text {
                anchors.verticalCenter: parent.verticalCenter
                font.family: Theme.iconFont
                font.pixelSize: 32
                font.bold: true
                color: "white"
                text: Theme.glyph("check")
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "Save"
                color: "white"
                font.pixelSize: Theme.titleMediumSize
                font.weight: Font.Bold
                font.letterSpacing: 0.5
                opacity: 0.25 + 0.75 * button.pulse
            }
        }
    }
}
