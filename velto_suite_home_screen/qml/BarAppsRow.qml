import QtQuick
import Velto.Ui
import VeltoHome.Core

// One row of a list of the bar editor: the entry's glyph or icon, its label (the raw id for an
// app that is gone), a button that takes it off the bar, and a handle that drags the row to
// another place in its own list.
Item {
    id: row

    required property BarController controller
    required property string modelData
    required property int index
    property int revision: 0
    property int count: 1
    required property HomeTools tools

    signal takeOff()
    signal moveTo(int to)

    readonly property var info: controller.entryInfo(modelData, revision)

    height: 56
    z: handleArea.drag.active ? 2 : 0
    Accessible.role: Accessible.ListItem
    Accessible.name: label.text

    Rectangle {
        anchors.fill: parent
        color: handleArea.drag.active ? Theme.surfaceContainerHigh : "transparent"
        radius: 12
    }

    // Icon and title line up with the rows under "Add apps".
    BarEntryIcon {
        x: 5
        anchors.verticalCenter: parent.verticalCenter
        info: row.info
        tools: row.tools
    }
    Text {
        x: 60
        width: parent.width - x - 104
        anchors.verticalCenter: parent.verticalCenter
        id: label
        text: row.info.kind === "top" ? row.tools.topLabel(row.info.topName, row.tools.revision) : row.info.label
        color: Theme.onSurface
        font.pixelSize: Theme.bodyLargeSize
        elide: Text.ElideRight
    }
    IconButton {
        anchors.verticalCenter: parent.verticalCenter
        x: parent.width - 96
        glyph: "\ue15d" // remove circle outline
        glyphColor: "#FF5252"
        tooltip: "Take off the bar"
        onClicked: row.takeOff()
    }
    Text {
        id: handle
        x: parent.width - 48
        width: 40
        height: parent.height
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.family: Theme.iconFont
        font.pixelSize: 24
        text: Theme.glyph("drag_handle")
        color: Theme.onSurfaceVariant
        Accessible.role: Accessible.Button
        Accessible.name: "Drag to arrange"

        MouseArea {
            id: handleArea
            property real startY: 0
            anchors.fill: parent
            drag.target: row
            drag.axis: Drag.YAxis
            drag.minimumY: -row.height / 2
            drag.maximumY: (row.count - 0.5) * row.height
            onPressed: startY = row.y
            onReleased: {
                const to = Math.max(0, Math.min(row.count - 1, Math.round(row.y / row.height)))
                row.y = startY
                if (to !== row.index)
                    row.moveTo(to)
            }
        }
    }
}
