import QtQuick
import QtQuick.Controls
import Velto.Ui

// The modal container of a bottom sheet: along the bottom edge, at most 640 wide, top corners
// rounded by 24. It is as tall as its content, which sets its own cap (ScrollingSheet: 85% of
// the window).
Popup {
    id: popup

    property DialogRequest request
    // What the popup shows: the frame, the builder's content or the ScrollingSheet.
    readonly property alias body: body
    property var result
    property Component builder
    property var builderProperties: ({})
    property bool scrollable: false

    function closeWith(value) {
        result = value
        close()
    }

    readonly property real windowWidth: parent ? parent.width : 0
    readonly property real windowHeight: parent ? parent.height : 0

    modal: true
    dim: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    margins: 0
    padding: 0
    topPadding: 16
    width: Math.min(windowWidth, 640)
    height: Math.min(implicitHeight, windowHeight)
    x: (windowWidth - width) / 2
    y: windowHeight - height

    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.5) }

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150 }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 100 }
    }

    background: Rectangle {
        color: Theme.surfaceContainerLow
        radius: 24
        // Square bottom corners.
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.radius
            color: parent.color
        }
    }

    contentItem: Item {
        property var veltoPopup: popup
        implicitHeight: body.item ? body.item.implicitHeight : 0

        Loader {
            id: body
            width: parent.width
            height: parent.height
            sourceComponent: popup.scrollable ? popup.builder : wrapped
            onLoaded: if (popup.scrollable) popup.applyProperties(item)
        }
    }

    function applyProperties(item) {
        for (const key in builderProperties)
            item[key] = builderProperties[key]
    }

    Component {
        id: wrapped
        ScrollingSheet {
            Loader {
                width: parent.width
                sourceComponent: popup.builder
                onLoaded: popup.applyProperties(item)
            }
        }
    }
}
