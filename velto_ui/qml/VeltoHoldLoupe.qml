import QtQuick
import Velto.Ui.Native

// Wraps the whole application: a finger held still for holdDelay shows a magnifier that
// follows it; over the focused text field a hint says what lifting will offer, and lifting
// then opens the field's copy/paste toolbar. Touch only.
Item {
    id: root

    default property alias content: app.data
    property int holdDelay: 500
    readonly property alias controller: controller

    Item {
        id: app
        anchors.fill: parent
    }

    LoupeLayer {
        id: layer
        anchors.fill: parent
        sourceItem: app
        fingerPosition: controller.fingerPosition === undefined ? null : controller.fingerPosition
        hintText: controller.hintText
        lensSize: 230
        magnification: 1.5
        lensGap: 70
        ringColor: "#F2EAF2"
    }

    HoldLoupeController {
        id: controller
        item: root
        holdDelay: root.holdDelay
        onToolbarRequested: field => toolbar.openFor(field)
    }

    VeltoTextToolbar {
        id: toolbar
    }
}
