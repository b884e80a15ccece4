pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Velto.Ui.Native

// Wraps a value slider: a finger on it shows the area under the finger magnified, following
// it until it lifts. Touch only; the lens lives in the window's overlay.
Item {
    id: loupe

    default property alias content: holder.data
    property real lensSize: 230
    property real magnification: 1.5
    property real lensGap: 70
    readonly property alias controller: controller
    property LoupeLayer lens: null
    // The window's overlay, where the lens is drawn above everything.
    readonly property Item overlayLayer: T.Overlay.overlay

    implicitWidth: holder.children.length > 0 ? holder.children[0].implicitWidth : 0
    implicitHeight: holder.children.length > 0 ? holder.children[0].implicitHeight : 0

    Item {
        id: holder
        anchors.fill: parent
        onChildrenChanged: {
            for (let i = 0; i < children.length; ++i)
                children[i].width = Qt.binding(() => holder.width)
        }
    }

    ThumbLoupeController {
        id: controller
        item: loupe
        onLensShownChanged: {
            if (lensShown && !loupe.lens && loupe.overlayLayer)
                loupe.lens = lensComponent.createObject(loupe.overlayLayer)
        }
    }

    Component {
        id: lensComponent
        LoupeLayer {
            anchors.fill: parent
            visible: controller.lensShown && shown
            sourceItem: OverlayHost.pictureOf(loupe)
            fingerPosition: controller.fingerPosition === undefined ? null
                                                                    : controller.fingerPosition
            lensSize: loupe.lensSize
            magnification: loupe.magnification
            lensGap: loupe.lensGap
            ringColor: Theme.scheme.onSurface
        }
    }

    Component.onDestruction: if (lens) lens.destroy()
}
