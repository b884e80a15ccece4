import QtQuick
import QtQuick.Controls
import Velto.Ui
import Velto.Permissions
import VeltoHome.Core

// The Home Screen Settings page. It closes with true to start editing, "refresh" to refresh
// now, or nothing (back navigation).
Page {
    id: page
    property alias installedIds: pageState.installedIds
    property alias usageKnown: pageState.usageKnown
    property SettingsPageState pageState: SettingsPageState { id: pageState }

    objectName: "settingsPage"
    title: "Home Screen Settings"
    background: Rectangle { color: Theme.background }

    header: VeltoTitleBar {
        title: page.title
        canGoBack: true
        onBack: NavHistory.pop()
    }

    Connections {
        target: pageState
        function onDefaultBarsRestored(message) { NavHistory.showSnackBar(message) }
    }

    // Built by the kit's sheet popup, outside this file's scope chain: it reaches the page's
    // state through the page's id, which the linter cannot follow.
    Component {
        id: engineSheet
        // qmllint disable unqualified
        WebSearchEngineSheet { pageState: page.pageState }
        // qmllint enable unqualified
    }

    Flickable {
        id: list
        anchors.fill: parent
        contentWidth: width
        contentHeight: rows.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: VeltoScrollBar {}

        // Rows stay a readable width on a wide window, centred.
        Column {
            id: rows
            width: Math.min(list.width, 720)
            x: (list.width - width) / 2
            bottomPadding: 24

            VeltoPermissionsCard {
                identifier: "homescreen.settings.permissions"
                permissions: [
                    { access: "homeApp", reason: "The screen the Home button shows: this one, once chosen." },
                    { access: "notificationAccess", reason: "Notification badges: how many notifications each app has, counted only, never read or kept." },
                    { access: "usageAccess", reason: "Sorting apps and the automatic bars by all your app use, not only apps opened from here." }
                ]
            }
            VeltoListTile {
                objectName: "editRow"
                width: rows.width
                title: "Edit home screen"
                subtitle: "Quick Launch Bars, sections, sizes, hidden apps and widgets"
                glyph: "edit"
                onClicked: NavHistory.pop(true)
            }
            VeltoListTile {
                objectName: "refreshRow"
                width: rows.width
                title: "Refresh home screen"
                subtitle: "Read the apps, their icons and the bars again"
                glyph: "refresh"
                onClicked: NavHistory.pop("refresh")
            }
            BadgesTile {
                width: rows.width
            }
            SettingsSwitchRow {
                objectName: "torchRow"
                width: rows.width
                title: "Show the flashlight button"
                value: pageState.settings.showTorch
                onSwitched: function (value) { pageState.setTopButton("torch", value) }
            }
            SettingsSwitchRow {
                objectName: "editButtonRow"
                width: rows.width
                title: "Show the Edit button"
                subtitle: "Edit home screen is also above"
                value: pageState.settings.showEdit
                onSwitched: function (value) { pageState.setTopButton("edit", value) }
            }
            SettingsSwitchRow {
                objectName: "refreshButtonRow"
                width: rows.width
                title: "Show the refresh button"
                value: pageState.settings.showRefresh
                onSwitched: function (value) { pageState.setTopButton("refresh", value) }
            }
            SettingsSwitchRow {
                objectName: "androidSettingsRow"
                width: rows.width
                title: "Show the Android Settings button"
                value: pageState.settings.showAndroidSettings
                onSwitched: function (value) { pageState.setTopButton("androidSettings", value) }
            }
            SettingsSwitchRow {
                objectName: "clockRow"
                width: rows.width
                title: "Show the clock"
                value: pageState.settings.showClock
                onSwitched: function (value) { pageState.setClock(value) }
            }
            VeltoListTile {
                width: rows.width
                title: "App size"
                subtitle: "Smaller fits more apps"
                glyph: "apps"
                interactive: false
            }
            SettingsAppSize {
                width: rows.width
                pageState: pageState
            }
            VeltoListTile {
                objectName: "showHiddenRow"
                width: rows.width
                title: "Show hidden apps again"
                subtitle: pageState.hiddenSubtitle
                glyph: "visibility"
                enabled: pageState.showAllEnabled
                onClicked: pageState.showAll()
            }
            VeltoListTile {
                objectName: "usageRow"
                width: rows.width
                title: "Usage access"
                subtitle: pageState.usageSubtitle
                glyph: "history"
                onClicked: pageState.askUsage()
            }
            VeltoListTile {
                objectName: "webSearchEngineRow"
                width: rows.width
                title: "Web search engine"
                subtitle: pageState.webSearchEngineName === "Custom" ? pageState.webSearchEngine
                                                                     : pageState.webSearchEngineName
                glyph: "travel_explore"
                onClicked: VeltoDialogs.veltoSheet(page, engineSheet, true)
            }
            VeltoListTile {
                objectName: "restoreBarsRow"
                width: rows.width
                title: "Restore default Quick Launch Bars"
                subtitle: "Top: Chrome, Facebook, YouTube, Play Store, Maps, Photos. Bottom: Messenger, WhatsApp, Camera, Gmail, Phone, Messages (those installed)"
                glyph: "restore"
                onClicked: pageState.startRestoreDefaultBars()
            }
            VeltoListTile {
                objectName: "homeAppRow"
                width: rows.width
                title: "Change home screen app"
                subtitle: "Android's choice of home screen"
                glyph: "home"
                onClicked: pageState.homeSettings()
            }
        }
    }
}
