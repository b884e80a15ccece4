import QtQuick
import QtQuick.Controls
import Velto.Ui.Native

// The modal container of a dialog: centred, kept 24 from the window's edges, at most 460 wide.
// Shows the builder's content, or a VeltoDialogFrame of title, content and actions.
Popup {
    id: popup

    property DialogRequest request
    // What the popup shows: the frame, the builder's content or the ScrollingSheet.
    readonly property alias body: body
    property var result
    property string title
    property string content
    property var actions: []
    property Component builder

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
    padding: 0
    margins: 24
    width: Math.max(0, Math.min(460, windowWidth - 48))
    x: (windowWidth - width) / 2
    y: (windowHeight - height) / 2
    background: null

    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.5) }

    // The popup's one child (the popup takes its implicit size), not its contentItem, so that
    // it can carry an id.
    Loader {
        id: body
        // Lets VeltoDialogs.pop find this popup from anything inside it.
        property var veltoPopup: popup
        anchors.fill: parent
        sourceComponent: popup.builder ? popup.builder : frameComponent
        onLoaded: {
            const frame = item as VeltoDialogFrame
            if (!frame || popup.builder)
                return
            frame.title = Qt.binding(() => popup.title)
            frame.content = Qt.binding(() => popup.content)
            frame.actions = Qt.binding(() => popup.actions)
            frame.maxHeight = Qt.binding(() => popup.windowHeight - 48)
        }
    }

    Component {
        id: frameComponent
        VeltoDialogFrame {}
    }
}
