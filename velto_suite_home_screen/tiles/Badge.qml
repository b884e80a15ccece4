import QtQuick
import Velto.Ui
import VeltoHome.Core

// The notification count of an app: a red pill, "99+" from 100 on. Nothing when badges are off,
// access is not granted or the count is 0.
Rectangle {
    id: badge
    property int count: 0
    readonly property string text: Tiles.badgeText(count)

    visible: text !== ""
    height: 20
    width: Math.max(20, label.implicitWidth + 8)
    radius: height / 2
    color: "#FF5252"
    border.width: 1.5
    border.color: Theme.background
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    Text {
        id: label
        anchors.centerIn: parent
        text: badge.text
        color: "white"
        font.bold: true
        font.pixelSize: 10
    }
}
