import QtQuick
import QtQuick.Controls
import Velto.Ui
import VeltoHome.Core

// The frame of the app: the dark page, the one state of the home page, the navigator of pages
// pushed over it, the snack bar, and the hold loupe around everything.
Rectangle {
    id: app

    // The state every view of the home page reads.
    readonly property alias homeState: homeState
    readonly property string title: app.Window.window ? app.Window.window.title : ""

    anchors.fill: parent
    color: Theme.background

    HomeScreenState {
        id: homeState
        window: app.Window.window
    }

    VeltoHoldLoupe {
        anchors.fill: parent
        holdDelay: 500

        StackView {
            id: stack
            anchors.fill: parent
            initialItem: HomePage {
                id: homePage
                state: homeState
            }
        }
    }

    VeltoSnackBar {
        id: snackBar
    }

    // A control whose call this computer cannot answer says so instead of doing nothing.
    Connections {
        target: HostNotices
        function onUnavailable(message) { NotificationBar.show(app, message) }
    }

    Component.onCompleted: {
        NavHistory.navigatorKey = stack
        NavHistory.snackBar = snackBar
    }
}
