import QtQuick
import Velto.Ui
import VeltoHome.Core

// The app size slider inside the thumb loupe, beside a preview of the app icon at that size.
// Moving it resizes the preview and the home page live; letting go writes the preferences.
Item {
    id: appSize
    required property SettingsPageState pageState

    implicitHeight: Math.max(loupe.implicitHeight, preview.height) + 8

    VeltoThumbLoupe {
        id: loupe
        anchors.left: parent.left
        anchors.right: preview.left
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        VeltoValueSlider {
            objectName: "appSizeSlider"
            value: appSize.pageState.appScale
            min: 0.6
            max: 1.6
            decimals: 2
            activeColor: Theme.accent
            accessibleName: "App size"
            onChanged: function (v) { appSize.pageState.setScale(v) }
            onChangeEnd: appSize.pageState.scaleEnd()
        }
    }

    Item {
        id: preview
        objectName: "appSizePreview"
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        width: appSize.pageState.previewSize
        height: width
        Accessible.role: Accessible.Graphic
        Accessible.name: "App size preview"

        Rectangle {
            id: iconFrame
            objectName: "previewIcon"
            anchors.centerIn: parent
            width: appSize.pageState.previewIconSize
            height: width
            radius: appSize.pageState.previewRadius
            color: "transparent"
            clip: true
            Image {
                anchors.fill: parent
                source: "qrc:/qt/qml/VeltoHome/assets/icon/app_icon.png"
                sourceSize.width: 256
                sourceSize.height: 256
                fillMode: Image.PreserveAspectFit
                smooth: true
                mipmap: true
            }
        }
    }
}
