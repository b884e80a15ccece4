import QtQuick
import Velto.Ui
import VeltoHome.Core

// The strip under a pinned section in edit mode: drag it to set the section's height, double tap
// it to make the height automatic again.
Item {
    id: handle
    required property HomeLayout layout
    required property string section
    // The section's rendered area, measured when a drag starts on a section without a height.
    property Item measured: null

    HomeSectionView {
        id: view
        layout: handle.layout
        section: handle.section
    }
    readonly property string text: view.heightHandleText

    implicitHeight: 40
    Accessible.role: Accessible.Slider
    Accessible.name: text
    Accessible.focusable: true
    Accessible.onIncreaseAction: handle.resize(handle.step)
    Accessible.onDecreaseAction: handle.resize(-handle.step)

    // The keyboard: Up and Down move the handle as a drag by `step` (Page Up and Page Down by
    // four steps), Delete or Backspace makes the height automatic again as a double tap does.
    // Each key press is a whole drag, stored at once.
    readonly property real step: 16
    activeFocusOnTab: visible
    function resize(movement: real) {
        const h = handle.measured && handle.measured.height > 0 ? handle.measured.height : -1
        handle.layout.heightDragStarted(handle.section, h)
        handle.layout.heightDragged(handle.section, movement)
        handle.layout.heightDragEnded()
    }
    Keys.onPressed: function (event) {
        const steps = {[Qt.Key_Up]: -1, [Qt.Key_Down]: 1, [Qt.Key_PageUp]: -4, [Qt.Key_PageDown]: 4}
        if (event.key in steps) {
            handle.resize(steps[event.key] * handle.step)
            event.accepted = true
        } else if (event.key === Qt.Key_Delete || event.key === Qt.Key_Backspace) {
            handle.layout.heightReset(handle.section)
            event.accepted = true
        }
    }

    Rectangle {
        id: pill
        anchors.centerIn: parent
        height: 28
        width: pillRow.implicitWidth + 24
        radius: height / 2
        color: Theme.accent
        Row {
            id: pillRow
            anchors.centerIn: parent
            spacing: 6
            Text {
                anchors.verticalCenter: parent.verticalCenter
                font.family: Theme.iconFont
                font.pixelSize: 18
                color: "white"
                text: "\uea16" // height
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                color: "white"
                font.pixelSize: 12
                font.bold: true
                text: handle.text
            }
        }
        VeltoFocusRing {
            control: pill
            controlRadius: pill.radius
            shown: handle.activeFocus
        }
    }

    DragHandler {
        id: drag
        target: null
        xAxis.enabled: false
        property real last: 0
        onActiveChanged: {
            if (active) {
                last = 0
                const h = handle.measured && handle.measured.height > 0 ? handle.measured.height : -1
                handle.layout.heightDragStarted(handle.section, h)
            } else {
                handle.layout.heightDragEnded()
            }
        }
        onTranslationChanged: {
            if (!active)
                return
            handle.layout.heightDragged(handle.section, translation.y - last)
            last = translation.y
        }
    }
    TapHandler {
        onDoubleTapped: handle.layout.heightReset(handle.section)
    }
}
