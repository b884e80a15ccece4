import QtQuick
import QtQuick.Layouts
import VeltoHome.Core

// A section's title row: the given title on the left and, in edit mode only, the section's pin
// button at the right end.
RowLayout {
    id: row
    required property HomeLayout layout
    required property string section
    default property alias title: titleSlot.data

    spacing: 8
    Item {
        id: titleSlot
        Layout.fillWidth: true
        implicitHeight: childrenRect.height
        implicitWidth: childrenRect.width
    }
    PinButton {
        visible: row.layout.editing
        layout: row.layout
        section: row.section
    }
}
