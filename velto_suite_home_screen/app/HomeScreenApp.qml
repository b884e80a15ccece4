import QtQuick
import QtQuick.Controls
import Velto.Ui
import VeltoHome.Core

// The frame of the app (the dark page is the window's own colour, which draws nothing): the one state of the home page, the navigator of pages
// pushed over it, the snack bar, and the hold loupe around everything.
Item {
    id: app

    // The state every view of the home page reads.
    readonly property alias homeState: homeState
    readonly property string title: app.Window.window ? app.Window.window.title : ""

    anchors.fill: parent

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

            // A page pushed over the home page takes the keyboard, so that Escape (handled
            // here once its own controls pass it on) closes it as its back arrow does. A popup
            // open over the page has the keyboard first and closes itself.
            onCurrentItemChanged: {
                if (depth > 1 && currentItem)
                    currentItem.forceActiveFocus(Qt.OtherFocusReason)
            }
            Keys.onEscapePressed: function (event) {
                if (depth > 1)
                    NavHistory.pop()
                else
                    event.accepted = false
            }
        }
    }

    // A tile's focus ring is made when the tile first takes the focus.
    Connections {
        target: app.Window.window
        function onActiveFocusItemChanged() {
            TileViews.ringFor(app.Window.window.activeFocusItem)
        }
    }

    // The snack bar is made with its first message: most sessions never show one.
    QtObject {
        id: snackBar
        property VeltoSnackBar bar: null
        function show(message, durationMs) {
            if (!bar)
                bar = snackBarComponent.createObject(app)
            bar.show(message, durationMs)
        }
        function hideCurrent() {
            if (bar)
                bar.hideCurrent()
        }
    }
    Component {
        id: snackBarComponent
        VeltoSnackBar {}
    }

    // A control whose call this computer cannot answer says so instead of doing nothing.
    Connections {
        target: HostNotices
        function onUnavailable(message) { NotificationBar.show(app, message) }
    }

    // Ctrl+, opens the settings page from the home page, as its settings button does.
    TopActions {
        id: tools
        state: homeState
    }
    // The program has one window: the shortcut holds wherever in it the focus is, even before
    // the window system has said that the window has the focus.
    Shortcut {
        sequence: "Ctrl+,"
        context: Qt.ApplicationShortcut
        enabled: stack.depth === 1
        onActivated: tools.useTop("homeSettings")
    }

    Component.onCompleted: {
        NavHistory.navigatorKey = stack
        NavHistory.snackBar = snackBar
    }
}
