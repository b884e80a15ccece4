import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Ui.Native

// The banner of NotificationBar: full width at the top of the window, text, countdown (unless
// sticky), an optional action ("Undo") and "Dismiss". Announced by assistive technology when
// it appears.
Popup {
    id: banner

    property string text
    property color backgroundColor: Theme.inverseSurface
    property color foregroundColor: Theme.scheme.inverseOnSurface
    property bool sticky: false
    property var dismissed: null
    // The optional action: its button's text and what it runs; the banner closes after it.
    property string actionText: ""
    property var acted: null
    property bool closing: false

    // Takes the banner off the screen at once; true only the first time.
    function onClose() {
        if (closing)
            return false
        closing = true
        NotificationBarModel.closed(banner)
        close()
        return true
    }

    // Called when another banner takes the slot.
    function remove() {
        onClose()
    }

    function act() {
        const callback = acted
        if (onClose() && typeof callback === "function")
            callback()
    }

    function dismiss() {
        const callback = dismissed
        if (onClose() && typeof callback === "function")
            callback()
    }

    readonly property real windowWidth: parent ? parent.width : 0

    x: 0
    y: 0
    z: 1000
    width: windowWidth
    modal: false
    dim: false
    focus: false
    closePolicy: Popup.NoAutoClose
    margins: 0
    padding: 0
    leftPadding: 12
    topPadding: 4
    rightPadding: 4
    bottomPadding: 4

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 120 }
    }
    exit: null

    onClosed: destroy()

    background: Rectangle {
        color: banner.backgroundColor
        // Elevation 8: a soft edge under the banner.
        Rectangle {
            anchors.top: parent.bottom
            width: parent.width
            height: 8
            gradient: Gradient {
                GradientStop { position: 0; color: Qt.rgba(0, 0, 0, 0.35) }
                GradientStop { position: 1; color: "transparent" }
            }
        }
    }

    // The popup's one child: it sizes the banner to the row.
    RowLayout {
        objectName: "bannerRow"
        anchors.fill: parent
        spacing: 8
        Accessible.role: Accessible.AlertMessage
        Accessible.name: banner.text
        Accessible.description: countdown.visible ? countdown.accessibleText : ""

        Text {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            text: banner.text
            color: banner.foregroundColor
            font.pixelSize: Theme.bodyMediumSize
            wrapMode: Text.Wrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        Countdown {
            id: countdown
            visible: !banner.sticky
            active: !banner.sticky && banner.visible && !banner.closing
            duration: NotificationBarModel.timeFor(banner.text)
            color: banner.foregroundColor
            onDone: banner.onClose()
        }

        VeltoButton {
            objectName: "bannerAction"
            visible: banner.actionText !== ""
            kind: "text"
            text: banner.actionText
            Layout.alignment: Qt.AlignVCenter
            onClicked: banner.act()
        }

        Button {
            id: dismissButton
            objectName: "dismissButton"
            text: "Dismiss"
            flat: true
            Layout.alignment: Qt.AlignVCenter
            Accessible.role: Accessible.Button
            Accessible.name: text
            onClicked: banner.dismiss()
            contentItem: Text {
                text: dismissButton.text
                color: banner.foregroundColor
                font.pixelSize: Theme.labelLargeSize
                font.weight: Font.DemiBold
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            background: Rectangle {
                implicitHeight: 40
                radius: height / 2
                color: banner.foregroundColor
                opacity: dismissButton.down ? 0.12 : dismissButton.hovered || dismissButton.visualFocus ? 0.08 : 0
            }
            VeltoControlAccess {
                control: dismissButton
                radius: height / 2
            }
        }
    }
}
