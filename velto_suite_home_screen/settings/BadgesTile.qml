import QtQuick
import Velto.Ui
import VeltoHome.Core

// The notification badges row. With notification access: a switch over showBadges. Without:
// a row that explains why access is needed and asks for it.
Item {
    id: badges
    property BadgesTileState tileState: BadgesTileState {}
    readonly property bool access: tileState.access

    implicitHeight: access ? onRow.implicitHeight : offRow.implicitHeight

    SettingsSwitchRow {
        id: onRow
        visible: badges.access
        width: badges.width
        title: "Notification badges"
        subtitle: "Each app's notification count on its icon"
        glyph: "notifications_active"
        value: HomeSettings.showBadges
        onSwitched: function (value) { HomeSettings.setBadgesFromView(value) }
    }

    VeltoListTile {
        id: offRow
        objectName: "badgesOff"
        visible: !badges.access
        width: badges.width
        title: "Notification badges"
        subtitle: "Off: needs notification access. Tap to turn it on"
        glyph: "notifications"
        onClicked: badges.askAccess()
    }

    function askAccess() {
        return VeltoDialogs.veltoConfirm(badges, {
            confirm: "Continue",
            cancel: "Not now",
            title: "Notification badges",
            message: "To show how many notifications each app has, the home screen needs notification access. It only counts them: it never reads, keeps or sends what they say. Turn it on for Velto Suite Home Screen on the next page; turn it off there any time."
        }, function (ok) {
            if (ok === true)
                badges.tileState.accessRequested()
        })
    }
}
