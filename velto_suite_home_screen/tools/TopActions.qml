import QtQuick
import Velto.Ui
import VeltoHome.Core

// What a top button does beyond its C++ action: opening the settings page and handing back its
// result, and the snack-bar messages of the announced refresh.
HomeTools {
    id: tools

    // Made the first time the page opens: naming the page's type here would read it and every
    // type it uses (sliders, switches, the search engine sheet) at start, for a page most starts
    // never open.
    property Component settingsPage: null

    onSettingsPageRequested: function (installed, usageKnown) {
        if (!settingsPage)
            settingsPage = Qt.createComponent("SettingsPage.qml")
        NavHistory.push(settingsPage, { installedIds: installed, usageKnown: usageKnown },
                        function (result) { tools.settingsClosed(result) })
    }
    onSnackBarShown: function (message) { NavHistory.showSnackBar(message) }
    onSnackBarHidden: NavHistory.hideSnackBar()
}
