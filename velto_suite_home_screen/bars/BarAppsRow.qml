import QtQuick
import Velto.Ui
import VeltoHome.Core

// One row of a list of the bar editor: the entry's glyph or icon, its label (the raw id for an
// app that is gone), a button that takes it off the bar, and a handle that drags the row to
// another place in its own list. From the keyboard the row takes the focus: Alt+Up and Alt+Down
// (or the accessibility increase and decrease actions) move it, Delete takes it off.
FocusScope {
    id: row

    // The list the row belongs to; moves and removals go to it.
    required property BarPicksModel list
    required property int index
    required property string kind
    required property string title
    required property url iconUrl
    required property string topName
    required property HomeTools tools

    readonly property int count: list.count

    function moveBy(step) {
        list.move(index, index + step)
    }

    height: 56
    z: handleArea.drag.active ? 2 : 0
    activeFocusOnTab: true
    Accessible.role: Accessible.ListItem
    Accessible.name: label.text
    Accessible.description: (index + 1) + " of " + count
    Accessible.focusable: true
    Accessible.focused: activeFocus
    Accessible.onDecreaseAction: moveBy(-1)
    Accessible.onIncreaseAction: moveBy(1)
    Keys.onPressed: function (event) {
        if (event.modifiers & Qt.AltModifier && event.key === Qt.Key_Up)
            moveBy(-1)
        else if (event.modifiers & Qt.AltModifier && event.key === Qt.Key_Down)
            moveBy(1)
        else if (event.key === Qt.Key_Delete)
            list.removeAt(index)
        else
            return
        event.accepted = true
    }

    VeltoFocusRing {
        control: row
        controlRadius: 12
        shown: row.activeFocus
    }

    Rectangle {
        anchors.fill: parent
        color: handleArea.drag.active ? Theme.surfaceContainerHigh : "transparent"
        radius: 12
    }

    // Icon and title line up with the rows under "Add apps".
    BarEntryIcon {
        x: 5
        anchors.verticalCenter: parent.verticalCenter
        info: ({ kind: row.kind, iconUrl: row.iconUrl, topName: row.topName })
        tools: row.tools
    }
    Text {
        x: 60
        width: parent.width - x - 104
        anchors.verticalCenter: parent.verticalCenter
        id: label
        text: row.title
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
        onClicked: row.list.removeAt(row.index)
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
        // A pointer's way to reorder; the keyboard and the reader move the row itself.
        Accessible.ignored: true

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
                const to = row.list.dropIndex(row.y, row.height, row.count)
                row.y = startY
                row.list.move(row.index, to)
            }
        }
    }
}
