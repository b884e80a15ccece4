import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Ui

ApplicationWindow {
    id: window

    property string startWith
    property real appSize: 1.0
    property real barCount: 6

    width: 1280
    height: 720
    visible: true
    title: "Velto UI kit"
    color: Theme.background

    onStartWithChanged: startTimer.start()

    Timer {
        id: startTimer
        interval: 300
        onTriggered: {
            if (window.startWith === "dialog")
                window.openConfirm()
            else if (window.startWith === "sheet")
                window.openSheet()
            else if (window.startWith === "menu")
                window.openMenu()
            else if (window.startWith === "banner")
                NotificationBar.show(content, "Edits cancelled. The page is back to how it was before editing.")
            else if (window.startWith === "loupe")
                staticLens.fingerPosition = Qt.point(240, 160)
            else if (window.startWith === "all") {
                NotificationBar.show(content, "Edits cancelled. The page is back to how it was before editing.")
                window.openConfirm()
            }
        }
    }

    function openConfirm() {
        VeltoDialogs.veltoConfirm(content, {
            confirm: "Pin", title: "Pin this section?",
            message: "A pinned section stays in view while the rest of the page scrolls."
        }, function (ok) { result.text = "confirm: " + ok })
    }
    function openSheet() {
        VeltoDialogs.veltoSheet(content, longSheet, false,
                                function (v) { result.text = "sheet: " + v })
    }
    function openMenu() {
        VeltoDialogs.showVeltoMenuSheet(content, [
            { icon: "push_pin", color: "#D81B60", label: "Custom", value: "custom",
              trailing: "check" },
            { icon: "history", color: "#7E57C2", label: "Recently used", value: "recent" },
            { icon: "sort", color: "#26A69A", label: "Most used", value: "most" }
        ], "Quick Launch Bar", "Pick how this bar chooses its apps, a long subtitle that will be cut with an ellipsis at the end",
        function (v) { result.text = "menu: " + v })
    }

    Component {
        id: longSheet
        Column {
            width: parent ? parent.width : 0
            Repeater {
                model: 30
                delegate: Text {
                    required property int index
                    x: 24
                    height: 44
                    verticalAlignment: Text.AlignVCenter
                    text: "Row " + (index + 1)
                    color: Theme.scheme.onSurface
                    font.pixelSize: 16
                }
            }
        }
    }

    VeltoHoldLoupe {
        anchors.fill: parent

        Item {
            id: content
            anchors.fill: parent

            ColumnLayout {
                anchors.left: parent.left
                anchors.top: parent.top
                anchors.margins: 32
                anchors.topMargin: 80
                width: 520
                spacing: 20

                Text {
                    text: "App size"
                    color: Theme.scheme.onSurface
                    font.pixelSize: 16
                    font.weight: Font.Bold
                }
                VeltoThumbLoupe {
                    Layout.fillWidth: true
                    VeltoValueSlider {
                        min: 0.6
                        max: 1.6
                        value: window.appSize
                        accessibleName: "App size"
                        onChanged: v => window.appSize = v
                    }
                }
                VeltoValueSlider {
                    Layout.fillWidth: true
                    min: 1
                    max: 20
                    divisions: 19
                    value: window.barCount
                    label: v => String(Math.round(v))
                    accessibleName: "Apps"
                    onChanged: v => window.barCount = v
                }
                RowLayout {
                    spacing: 12
                    VeltoButton { kind: "elevated"; text: "Confirm"; onClicked: window.openConfirm() }
                    VeltoButton { kind: "elevated"; text: "Sheet"; onClicked: window.openSheet() }
                    VeltoButton { kind: "elevated"; text: "Menu"; onClicked: window.openMenu() }
                    VeltoButton {
                        kind: "elevated"
                        text: "Banner"
                        onClicked: NotificationBar.show(content, "Edits cancelled. The page is back to how it was before editing.")
                    }
                }
                Text {
                    id: result
                    color: Theme.scheme.onSurfaceVariant
                    font.pixelSize: 14
                }
                Row {
                    spacing: 12
                    VeltoIconCircle { icon: "push_pin"; color: "#D81B60" }
                    VeltoIconCircle { icon: "widgets"; color: "#7E57C2" }
                    VeltoIconCircle { icon: "history"; color: "#26A69A" }
                }
            }
        }
    }

    // The lens as a finger on the slider would show it (touch cannot be synthesised here).
    LoupeLayer {
        id: staticLens
        parent: Overlay.overlay
        anchors.fill: parent
        sourceItem: OverlayHost.pictureOf(content)
        ringColor: Theme.scheme.onSurface
        hintText: fingerPosition ? "Release to copy/paste" : ""
    }
}
