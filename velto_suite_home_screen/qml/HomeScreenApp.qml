import QtQuick
import QtQuick.Controls
import VeltoHome.Core

// The frame of the app: the window's title, the dark page, the one state of the home page and
// the slot the home page fills.
Rectangle {
    id: app

    // The state every view of the home page reads.
    readonly property alias homeState: homeState
    readonly property string title: app.Window.window ? app.Window.window.title : ""

    anchors.fill: parent
    color: "#12061C"

    HomeScreenState {
        id: homeState
        window: app.Window.window
    }

    Item {
        id: homePage
        anchors.fill: parent
    }
}
