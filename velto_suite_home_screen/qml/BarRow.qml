pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Velto.Ui
import VeltoHome.Core

// The visual row of one bar: an automatic bar's left pin, the scrolling middle (52 high), the
// right pin or a custom bar's right group outside the scroll, and in edit mode the caption with
// the buttons that change or remove the bar. An empty row shows a hint instead of its middle.
Item {
    id: row

    required property BarController controller
    required property string barId
    // Its texts, and how many middle entries fit (an automatic bar's count when it has no cap).
    required property BarView bar
    readonly property int fit: bar.fit
    required property HomeTools tools

    readonly property HomeScreenState state: controller.state
    readonly property bool editing: state ? state.editing : false

    signal changeRequested()

    implicitHeight: 56

    BarEntriesModel { id: startEntries; controller: row.controller; barId: row.barId; fit: row.fit; part: "start" }
    BarEntriesModel { id: middleEntries; controller: row.controller; barId: row.barId; fit: row.fit; part: "middle" }
    BarEntriesModel { id: endEntries; controller: row.controller; barId: row.barId; fit: row.fit; part: "end" }

    Component {
        id: entryComponent
        BarTile {
            controller: row.controller
            barId: row.barId
            tools: row.tools
        }
    }

    Rectangle {
        id: background
        x: 8
        y: 2
        width: parent.width - 16
        height: 52
        radius: 16
        color: Qt.rgba(1, 1, 1, 0.07)
        border.width: row.editing ? 1 : 0
        border.color: Theme.accent

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 4
            spacing: 0

            Repeater {
                model: startEntries
                delegate: entryComponent
            }

            Item {
                Layout.fillWidth: true
                Layout.preferredHeight: 52

                ListView {
                    id: middle
                    objectName: "barMiddle"
                    anchors.fill: parent
                    orientation: ListView.Horizontal
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    model: middleEntries
                    delegate: entryComponent
                }
                Text {
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, parent.width)
                    // A custom bar's right group fills the row; an automatic bar's pins stand
                    // beside the hint.
                    visible: middleEntries.count === 0
                             && (endEntries.count === 0 || !row.bar.custom)
                    text: row.bar.hint
                    color: Qt.rgba(1, 1, 1, 0.45)
                    font.pixelSize: Theme.bodySmallSize
                    elide: Text.ElideRight
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }

            Repeater {
                model: endEntries
                delegate: entryComponent
            }

            Text {
                visible: row.editing
                Layout.leftMargin: 8
                text: row.bar.caption
                color: Qt.rgba(1, 1, 1, 0.7)
                font.pixelSize: Theme.bodySmallSize
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            IconButton {
                visible: row.editing
                glyph: "edit"
                glyphSize: 20
                tooltip: "Change this bar"
                onClicked: row.changeRequested()
            }
            IconButton {
                visible: row.editing
                glyph: "delete"
                glyphSize: 20
                glyphColor: "#FF5252"
                tooltip: "Remove this bar"
                onClicked: row.controller.removeBar(row.barId)
            }
        }
    }
}
