import QtQuick
import Velto.Ui
import VeltoHome.Core

// The clock section: the time with the date beside or under it; in edit mode also the section
// title, the size sliders and the date's two drop places.
Column {
    id: block
    required property HomeScreenState state
    required property HomeLayout layout
    property HomeClock clock: HomeClock { state: block.state }
    readonly property bool editing: clock.editing
    readonly property bool beside: clock.dateBesideTime
    // The width inside the section's side padding, which lines the clock up with the page's
    // section titles.
    readonly property real inner: width - leftPadding - rightPadding
    // The width the content needs, whatever the width given (the pinned box scrolls sideways).
    readonly property real naturalWidth: Math.max(timeRow.implicitWidth, editing ? 320 : 0)
                                         + leftPadding + rightPadding

    leftPadding: 20
    rightPadding: 20
    spacing: 4
    Accessible.role: Accessible.Grouping
    Accessible.name: "Time and Date"

    SectionTitle {
        visible: block.editing
        width: block.inner
        layout: block.layout
        section: "clock"
        Text {
            text: "Time and Date"
            color: Qt.rgba(1, 1, 1, 0.7)
            font.bold: true
            font.pixelSize: Theme.titleSmallSize
        }
    }

    DateDropZone {
        width: block.inner
        clock: block.clock
        beside: true
        Row {
            id: timeRow
            spacing: 16
            width: block.inner
            Text {
                id: timeText
                objectName: "time"
                anchors.verticalCenter: parent.verticalCenter
                text: block.clock.time
                color: "white"
                font.pixelSize: block.clock.timeSize
                lineHeight: 1.1
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            DraggableDate {
                objectName: "dateBeside"
                visible: block.beside
                anchors.verticalCenter: parent.verticalCenter
                clock: block.clock
                beside: true
            }
            // Room to drop the date beside the time while it sits under it.
            Item {
                visible: !block.beside && block.editing
                width: Math.max(0, block.inner - timeText.width - 16)
                height: 60
            }
        }
    }

    ClockSlider {
        visible: block.editing
        width: block.inner
        label: "Time size"
        value: block.clock.timeSize
        min: 32
        max: 120
        onMoved: function (v) { block.clock.setTimeSize(v) }
        onReleased: block.clock.sizeEnd()
    }
    ClockSlider {
        visible: block.editing && block.beside
        width: block.inner
        label: "Date size"
        value: block.clock.dateSize
        min: 12
        max: 40
        onMoved: function (v) { block.clock.setDateSize(v) }
        onReleased: block.clock.sizeEnd()
    }

    DateDropZone {
        visible: block.editing && !block.beside
        clock: block.clock
        beside: false
        DraggableDate {
            objectName: "dateUnder"
            clock: block.clock
            beside: false
        }
    }
    ClockSlider {
        visible: block.editing && !block.beside
        width: block.inner
        label: "Date size"
        value: block.clock.dateSize
        min: 12
        max: 40
        onMoved: function (v) { block.clock.setDateSize(v) }
        onReleased: block.clock.sizeEnd()
    }
    DateText {
        objectName: "dateUnderText"
        visible: !block.editing && !block.beside
        clock: block.clock
        beside: false
    }

    DateDropZone {
        visible: block.editing && block.beside
        width: block.inner
        clock: block.clock
        beside: false
        Item {
            objectName: "underStrip"
            width: block.inner
            height: 36
            Text {
                anchors.verticalCenter: parent.verticalCenter
                x: 8
                text: "Drop the date here to put it under the time"
                color: Qt.rgba(1, 1, 1, 0.38)
                font.pixelSize: Theme.bodySmallSize
            }
        }
    }
    Text {
        visible: block.editing && !block.beside
        text: "Drag the date up beside the time"
        color: Qt.rgba(1, 1, 1, 0.38)
        font.pixelSize: Theme.bodySmallSize
    }
}
