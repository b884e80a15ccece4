import QtQuick
import Velto.Ui
import VeltoHome
import VeltoHome.Core

// The home page alone in a window, on the real state: for screenshots and frame timings.
Rectangle {
    id: frame
    color: Theme.background
    property alias state: homeState
    property alias page: page

    HomeScreenState { id: homeState; window: frame.Window.window }
    HomePage {
        id: page
        anchors.fill: parent
        state: homeState
    }
}
