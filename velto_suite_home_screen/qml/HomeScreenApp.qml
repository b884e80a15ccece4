import QtQuick
import QtQuick.Controls

Rectangle {
    id: app
    anchors.fill: parent
    color: "#12061C"
}
