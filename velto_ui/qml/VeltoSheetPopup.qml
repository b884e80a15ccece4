import QtQuick
import QtQuick.Controls
import Velto.Ui.Native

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

    // The popup's one child (the popup takes its implicit size), not its contentItem, so that
    // it can carry an id.
    Loader {
        id: body
        // Lets VeltoDialogs.pop find this popup from anything inside it.
        property var veltoPopup: popup
        anchors.fill: parent
        sourceComponent: popup.scrollable ? popup.builder : wrapped
        onLoaded: popup.applyProperties(item, popup.scrollable ? popup.builderProperties
            : { builder: popup.builder, builderProperties: popup.builderProperties })
    }

    function applyProperties(item, properties) {
        for (const key in properties)
            item[key] = properties[key]
    }

    Component {
        id: wrapped
        ScrollingSheet {
            id: scrolling
            property Component builder
            property var builderProperties: ({})
            Loader {
                width: parent.width
                sourceComponent: scrolling.builder
                onLoaded: {
                    for (const key in scrolling.builderProperties)
                        item[key] = scrolling.builderProperties[key]
                }
            }
        }
    }
}
