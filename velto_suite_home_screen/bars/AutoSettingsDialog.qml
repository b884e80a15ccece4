import QtQuick
import Velto.Ui
import VeltoHome.Core

// The automatic bar dialog: how many apps the bar shows (a slider from 1 to 20, with a warning
// when that is more than fit), and the apps fixed at its two ends. It works on a copy of the
// bar and closes with the copy to store on "Save", or with nothing on "Cancel".
Rectangle {
    id: dialog

    required property BarController controller
    required property var startBar
    required property real screenWidth
    // Asks for one app: picker.pickOneApp(title, callback).
    required property var picker

    // The working copy, set once from the bar, and the slider's number once it was moved.
    property var bar: ({})
    property var movedNumber: undefined
    readonly property real shownNumber: controller.shownNumber(startBar, fit, movedNumber)
    readonly property real fitWidth: screenWidth - 24
    readonly property int fit: controller.fitFor(bar, fitWidth)

    radius: 24
    color: Theme.surfaceContainerHigh
    implicitWidth: 460
    implicitHeight: Math.min(24 + titleText.implicitHeight + 12 + body.contentHeight + 24
                             + actions.implicitHeight + 24,
                             (Window.height > 0 ? Window.height : 720) - 48)

    Accessible.role: Accessible.Dialog
    Accessible.name: titleText.text

    Component.onCompleted: {
        bar = startBar
    }

    function pick(left) {
        picker.pickOneApp(left ? "Fix to the left end" : "Fix to the right end", function (chosen) {
            if (chosen === undefined || chosen === null)
                return
            dialog.bar = dialog.controller.withPin(dialog.bar, left, chosen)
        })
    }

    Text {
        id: titleText
        x: 24
        y: 24
        width: parent.width - 48
        text: "Automatic Quick Launch Bar"
        color: Theme.onSurface
        font.pixelSize: Theme.titleLargeSize
        font.weight: Font.Bold
        wrapMode: Text.Wrap
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    Flickable {
        id: body
        x: 24
        y: titleText.y + titleText.height + 12
        width: parent.width - 48
        height: Math.max(0, actions.y - 24 - y)
        contentHeight: content.implicitHeight
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: content
            width: body.width
            spacing: 8

            Text {
                objectName: "numberText"
                width: parent.width
                text: dialog.controller.numberText(dialog.shownNumber)
                color: Theme.onSurface
                font.pixelSize: Theme.bodyLargeSize
                font.bold: true
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Text {
                objectName: "fitText"
                width: parent.width
                text: dialog.controller.fitText(dialog.fit)
                color: Theme.onSurfaceVariant
                font.pixelSize: Theme.bodySmallSize
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            VeltoValueSlider {
                id: slider
                objectName: "numberSlider"
                width: parent.width
                value: dialog.shownNumber
                min: 1
                max: 20
                divisions: 19
                label: function (v) { return dialog.controller.roundedNumber(v) }
                accessibleName: "Number of apps"
                onChanged: function (v) { dialog.movedNumber = v }
            }
            Row {
                objectName: "moreThanFit"
                visible: dialog.controller.moreThanFit(dialog.fit, dialog.shownNumber)
                width: parent.width
                spacing: 8
                Text {
                    font.family: Theme.iconFont
                    font.pixelSize: 20
                    text: "\ue002" // warning
                    color: "#FFC107"
                }
                Text {
                    width: parent.width - 28
                    text: "More than fit: no scroll bar will show that there are more apps off screen."
                    color: "#FFC107"
                    font.pixelSize: Theme.bodySmallSize
                    wrapMode: Text.Wrap
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
            VeltoListTile {
                objectName: "pinLeftRow"
                width: parent.width
                title: "Fix Selected App To Bottom Left"
                subtitle: dialog.controller.pinLabel(dialog.bar.pinLeft)
                glyph: "\ue236" // align left
                onClicked: dialog.pick(true)
            }
            VeltoListTile {
                objectName: "pinRightRow"
                width: parent.width
                title: "Fix Selected App To Bottom Right"
                subtitle: dialog.controller.pinLabel(dialog.bar.pinRight)
                glyph: "\ue237" // align right
                onClicked: dialog.pick(false)
            }
        }
    }

    VeltoDialogActions {
        id: actions
        x: 24
        y: dialog.height - 24 - implicitHeight
        width: parent.width - 48
        actions: [
            { text: "Cancel", kind: "text", value: undefined },
            { text: "Save", kind: "filled",
              onClicked: function () {
                  VeltoDialogs.pop(dialog, dialog.controller.autoSaved(dialog.bar, dialog.shownNumber, dialog.fitWidth, dialog.startBar))
              } }
        ]
    }
}
