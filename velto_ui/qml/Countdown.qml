import QtQuick
import QtQuick.Controls
import Velto.Ui.Native

// A banner's countdown: pause/resume button and the seconds left. Runs while active; the
// ticking and its rules live in CountdownState.
Row {
    id: countdown

    property int duration
    property color color
    property bool active: true
    readonly property alias state: ticker
    readonly property string accessibleText: ticker.accessibleText

    signal done()

    spacing: 0

    CountdownState {
        id: ticker
        duration: countdown.duration
        shownOnScreen: countdown.active
        onDone: countdown.done()
    }

    onActiveChanged: if (active && !ticker.running && !ticker.paused) ticker.run()
    Component.onCompleted: if (active) ticker.run()

    ToolButton {
        id: pauseButton
        objectName: "pauseButton"
        anchors.verticalCenter: parent.verticalCenter
        implicitWidth: 36
        implicitHeight: 36
        padding: 0
        readonly property string tip: ticker.paused ? "Resume the countdown" : "Pause the countdown"
        Accessible.role: Accessible.Button
        Accessible.name: tip
        ToolTip.visible: hovered
        ToolTip.text: tip
        ToolTip.delay: 300
        onClicked: ticker.toggle()
        contentItem: Text {
            text: ticker.paused ? "\ue037" : "\ue034"
            color: countdown.color
            font.family: Theme.iconFont
            font.pixelSize: 20
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            radius: width / 2
            color: countdown.color
            opacity: pauseButton.down ? 0.12 : pauseButton.hovered ? 0.08 : 0
        }
    }

    Text {
        objectName: "secondsText"
        anchors.verticalCenter: parent.verticalCenter
        text: ticker.secondsText
        color: countdown.color
        font.pixelSize: Theme.bodyMediumSize
        font.family: "monospace"
        Accessible.role: Accessible.StaticText
        Accessible.name: ticker.accessibleText
    }
}
