import QtQuick
import QtQuick.Controls
import Velto.Ui
import VeltoHome
import VeltoHome.Core

ApplicationWindow {
    id: window
    width: 1280
    height: 720
    visible: true
    title: "Velto Suite Home Screen"
    color: "#12061C"

    HomeScreenState {
        id: homeState
        window: window
    }

    StackView {
        id: stack
        anchors.fill: parent
        initialItem: HomePage {
            state: homeState
        }
        Component.onCompleted: NavHistory.navigatorKey = stack
    }
}
