import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Ui

ApplicationWindow {
    id: window
    width: 1280
    height: 800
    visible: true
    title: "Theme gallery"
    color: Theme.background

    header: VeltoTitleBar {
        title: "Home Screen Settings"
        VeltoButton { kind: "text"; text: "Done" }
        VeltoIconButton { glyph: "more_vert"; toolTip: "More" }
    }

    VeltoSnackBar { id: snack }

    RowLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 32

        ColumnLayout {
            Layout.preferredWidth: 380
            Layout.maximumWidth: 380
            Layout.alignment: Qt.AlignTop
            spacing: 16

            VeltoSearchBar {
                Layout.fillWidth: true
                placeholderText: "Search Apps or Web"
                VeltoIconButton { glyph: "close"; compact: true; toolTip: "Clear search" }
            }
            VeltoTextField { Layout.fillWidth: true; label: "Bar name"; placeholderText: "Favourites" }
            VeltoTextField { id: focused; Layout.fillWidth: true; label: "Focused"; text: "Work apps" }
            VeltoTextField { Layout.fillWidth: true; label: "In error"; text: "x"; errorText: "Too short" }
            VeltoTextField { Layout.fillWidth: true; label: "Disabled"; enabled: false; text: "Fixed" }
            VeltoButton { kind: "filled"; text: "Save"; glyph: "check" }
            VeltoButton { kind: "outlined"; text: "Restore default bars" }
            RowLayout {
                VeltoButton { kind: "text"; text: "Cancel" }
                VeltoButton { kind: "elevated"; text: "Elevated" }
            }
            VeltoButton { kind: "filled"; text: "Saving"; enabled: false }
        }

        ColumnLayout {
            Layout.preferredWidth: 340
            Layout.maximumWidth: 340
            Layout.alignment: Qt.AlignTop
            spacing: 8

            VeltoSwitch { text: "Show the clock"; checked: true; Layout.fillWidth: true }
            VeltoSwitch { text: "Show the edit button"; Layout.fillWidth: true }
            VeltoCheckBox { text: "Show hidden apps"; checked: true }
            VeltoCheckBox { text: "Count launches" }
            Flow {
                Layout.fillWidth: true
                spacing: 8
                VeltoChip { text: "A to Z"; glyph: "sort_by_alpha"; checkable: true; checked: true }
                VeltoChip { text: "Most used"; checkable: true }
                VeltoChip { text: "Recent"; glyph: "history" }
            }
            VeltoListTile { Layout.fillWidth: true; glyph: "apps"; title: "App size"; subtitle: "Large"
                            trailing: VeltoIcon { name: "chevron_right"; color: Theme.onSurfaceVariant } }
            VeltoListTile { Layout.fillWidth: true; glyph: "visibility_off"; title: "Hidden apps"
                            trailing: VeltoSwitch { } }
            Row {
                spacing: 4
                Repeater {
                    model: ["flashlight_on", "push_pin", "wifi_off", "android", "edit", "settings",
                            "refresh", "delete", "add", "drag_handle", "info", "language"]
                    VeltoIcon { name: modelData; color: index % 3 === 0 ? Theme.accent : Theme.onSurface }
                }
            }
            Text { text: "VeltoText.title"; font: VeltoText.title; color: Theme.onSurface }
        }

        ColumnLayout {
            Layout.preferredWidth: 400
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 12

            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 200
                radius: 16
                color: Theme.surfaceContainerLow
                ListView {
                    anchors.fill: parent
                    anchors.margins: 8
                    clip: true
                    model: 40
                    delegate: Text { text: "Row " + index; color: Theme.onSurface; height: 24 }
                    ScrollBar.vertical: VeltoScrollBar { }
                }
            }
            Item {
                Layout.fillWidth: true
                Layout.preferredHeight: 110
                Rectangle {
                    id: tipTarget
                    anchors.bottom: parent.bottom
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 44; height: 44; radius: 12
                    color: Theme.withAlpha("white", 0.12)
                    VeltoIcon { anchors.centerIn: parent; name: "push_pin"; color: Theme.accent }
                    VeltoToolTip { text: "Unpin Apps"; shown: true }
                }
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 120
                radius: Theme.theme.dialog.radius
                color: Theme.theme.dialog.background
                Text {
                    anchors.centerIn: parent
                    text: "Dialog look"
                    font: VeltoText.title
                    color: Theme.onSurface
                }
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 80
                radius: 0
                color: "transparent"
                Rectangle {
                    anchors.fill: parent
                    anchors.bottomMargin: -Theme.theme.bottomSheet.topRadius
                    radius: Theme.theme.bottomSheet.topRadius
                    color: Theme.theme.bottomSheet.background
                }
                clip: true
                Text { anchors.centerIn: parent; text: "Bottom sheet look"; color: Theme.onSurface }
            }
        }
    }

    VeltoPopupMenu {
        id: menu
        x: 900; y: 520
        MenuItem { text: "Pin to the right" }
        MenuItem { text: "Remove this bar" }
        MenuItem { text: "Change this bar" }
    }

    // Popups open once the window is on screen.
    Timer {
        interval: 500
        running: true
        onTriggered: {
            window.requestActivate()
            snack.show("Home screen refreshed", 60000)
            // The menu opens without taking the focus, so the focused field shows its border.
            menu.focus = false
            menu.open()
            focused.forceActiveFocus()
        }
    }
}
