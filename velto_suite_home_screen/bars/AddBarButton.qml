import QtQuick
import QtQuick.Controls
import Velto.Ui
import VeltoHome.Core

// The full-width button of edit mode that adds a bar at the top or at the bottom.
VeltoControl {
    id: button

    required property BarController controller
    property bool atTop: true

    text: controller.addButtonText(atTop)
    implicitHeight: 40
    focusRadius: height / 2

    onClicked: flows.addBar(button.atTop, button)

    BarFlows {
        id: flows
        controller: button.controller
    }

    background: Rectangle {
        x: 8
        width: parent.width - 16
        height: parent.height
        radius: height / 2
        color: Qt.rgba(1, 1, 1, button.down ? 0.12 : button.hovered || button.visualFocus ? 0.06 : 0)
        border.width: 1
        border.color: Theme.accent
    }
    contentItem: Item {
        Row {
            anchors.centerIn: parent
            spacing: 8
            VeltoIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "add"
                size: 20
                color: "white"
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: button.text
                color: "white"
                font.pixelSize: Theme.labelLargeSize
                font.weight: Font.DemiBold
            }
        }
    }
}
