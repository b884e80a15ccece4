import QtQuick
import QtQuick.Templates as T

// The snack bar host: one per window, floating above the bottom edge with corners 16, in the
// inverse-surface colour. show() replaces the current message (messages last 4 seconds unless
// told otherwise); hideCurrent() takes it away at once.
// The root application object creates it and hands it to NavHistory.snackBar, so that any page
// can say NavHistory.showSnackBar("Home screen refreshed").
T.Popup {
    id: snack

    readonly property var look: Theme.theme.snackBar
    property string message: ""

    function show(text, durationMs) {
        message = text
        timer.interval = durationMs !== undefined ? durationMs : look.durationMs
        timer.restart()
        open()
    }

    function hideCurrent() {
        timer.stop()
        close()
    }

    parent: T.Overlay.overlay
    modal: false
    focus: false
    closePolicy: T.Popup.NoAutoClose
    margins: 16
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? parent.height - height - 16 : 0
    width: parent ? Math.min(parent.width - 32, Math.max(344, implicitWidth)) : implicitWidth
    implicitWidth: contentItem.implicitWidth + leftPadding + rightPadding
    implicitHeight: Math.max(48, contentItem.implicitHeight + topPadding + bottomPadding)
    leftPadding: 16
    rightPadding: 16
    topPadding: 14
    bottomPadding: 14

    Timer {
        id: timer
        interval: 4000
        onTriggered: snack.close()
    }

    contentItem: Text {
        text: snack.message
        color: snack.look.foreground
        font.pixelSize: Theme.bodyMediumSize
        wrapMode: Text.Wrap
        verticalAlignment: Text.AlignVCenter
        Accessible.role: Accessible.StaticText
        Accessible.name: snack.message
    }

    background: Rectangle {
        radius: snack.look.radius
        color: snack.look.background
    }

    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 150 } }
}
