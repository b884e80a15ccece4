pragma ComponentBehavior: Bound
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

    // The lenses are built the first time a finger is held, then kept: most sessions never
    // hold a finger still, and the lenses carry effects and a live copy of the whole window.
    property bool held: false
    Loader {
        anchors.fill: parent
        active: root.held
        sourceComponent: Component {
            LoupeLayer {
                sourceItem: app
                fingerPosition: controller.fingerPosition === undefined ? null
                                                                        : controller.fingerPosition
                hintText: controller.hintText
                lensSize: 230
                magnification: 1.5
                lensGap: 70
                ringColor: "#F2EAF2"
            }
        }
    }

    HoldLoupeController {
        id: controller
        item: root
        holdDelay: root.holdDelay
        onFingerPositionChanged: {
            if (fingerPosition !== undefined && fingerPosition !== null)
                root.held = true
        }
        onToolbarRequested: function (field) {
            if (!root.toolbar)
                root.toolbar = toolbarComponent.createObject(root)
            root.toolbar.openFor(field)
        }
    }

    // Made on first use, as the lenses are.
    property VeltoTextToolbar toolbar: null
    Component {
        id: toolbarComponent
        VeltoTextToolbar {}
    }
}
