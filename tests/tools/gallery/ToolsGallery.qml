import QtQuick
import QtQuick.Controls
import Velto.Ui
import VeltoHome
import VeltoHome.Core

ApplicationWindow {
    id: window
    width: 900
    height: 980
    visible: true
    title: "Tools gallery"
    color: "#12061C"

    HomeScreenState { id: homeState; window: window; editing: galleryEdit }
    HomeLayout { id: homeLayout; state: homeState; windowHeight: window.height }

    Column {
        x: 16
        y: 16
        width: window.width - 32
        spacing: 12

        Row {
            anchors.right: parent.right
            TopButton { state: homeState; name: "torch" }
            TopButtons { state: homeState }
        }
        Row {
            spacing: 24
            ClockBlock { width: 420; state: homeState; layout: homeLayout }
            // The pinned form, narrow on purpose: a wide time scrolls sideways.
            Rectangle {
                width: 300
                height: pinnedClock.height + 8
                color: "transparent"
                border.color: Qt.rgba(1, 1, 1, 0.2)
                PinnedClock {
                    id: pinnedClock
                    x: 4
                    y: 4
                    width: 292
                    state: homeState
                    layout: homeLayout
                }
            }
        }
        WidgetsSection { width: parent.width; state: homeState; layout: homeLayout }
        WidgetsPinned { width: parent.width; state: homeState; layout: homeLayout }
        Row {
            spacing: 4
            Repeater {
                model: ["torch", "wifi", "bluetooth", "airplane", "wifiSettings", "bluetoothSettings", "androidSettings"]
                ToolTile { required property string modelData; state: homeState; tool: modelData }
            }
            AddToolTile { visible: homeState.editing; state: homeState }
            TopBarTile { state: homeState; name: "homeSettings" }
        }
    }
}
