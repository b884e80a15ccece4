import QtQuick
import Velto.Ui
import VeltoHome.Core

// What a top button does beyond its C++ action: opening the settings page and handing back its
// result, and the snack-bar messages of the announced refresh.
HomeTools {
    id: tools

    readonly property Component settingsPage: Component { SettingsPage {} }

    onSettingsPageRequested: function (installed, usageKnown) {
        NavHistory.push(settingsPage, { installedIds: installed, usageKnown: usageKnown },
                        function (result) { tools.settingsClosed(result) })
    }
    onSnackBarShown: function (message) { NavHistory.showSnackBar(message) }
    onSnackBarHidden: NavHistory.hideSnackBar()
}
