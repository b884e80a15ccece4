pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velto.Ui
import VeltoHome.Core

// Under the search row while searching: send the query to a web search, or pick one of the
// earlier web searches that contain it (each can be deleted).
Rectangle {
    id: panel
    required property HomeScreenState state
    required property SearchRowState search

    radius: 16
    color: Qt.rgba(1, 1, 1, 0.10)
    implicitHeight: rows.implicitHeight + 8

    ColumnLayout {
        id: rows
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: 4
        spacing: 0

        PanelRow {
            Layout.fillWidth: true
            glyph: "\ue2db" // travel and search
            glyphColor: Theme.accent
            text: panel.search.webSearchTitle
            bold: true
            onTapped: panel.search.searchWeb(panel.search.query)
        }
        Repeater {
            model: panel.search.historyRows
            delegate: PanelRow {
                id: historyRow
                required property string modelData
                Layout.fillWidth: true
                glyph: Theme.glyph("history")
                glyphColor: Qt.rgba(1, 1, 1, 0.54)
                text: modelData
                onTapped: panel.search.searchWeb(modelData)
                IconButton {
                    Layout.alignment: Qt.AlignVCenter
                    glyph: "close"
                    glyphSize: 22
                    glyphColor: Qt.rgba(1, 1, 1, 0.54)
                    tooltip: "Delete this search"
                    onClicked: panel.state.settings.removeWebSearchFromView(historyRow.modelData)
                }
            }
        }
    }

    component PanelRow: Item {
        id: panelRow
        property string glyph
        property color glyphColor
        property string text
        property bool bold: false
        default property alias trailing: trailingRow.data
        signal tapped()

        implicitHeight: Math.max(44, label.implicitHeight + 16)
        Accessible.role: Accessible.Button
        Accessible.name: text
        Accessible.onPressAction: panelRow.tapped()

        Rectangle {
            anchors.fill: parent
            radius: 12
            color: "white"
            opacity: tap.pressed ? 0.1 : 0
        }
        TapHandler { id: tap; onTapped: panelRow.tapped() }
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 4
            spacing: 12
            Text {
                font.family: Theme.iconFont
                font.pixelSize: 24
                color: panelRow.glyphColor
                text: panelRow.glyph
            }
            Text {
                id: label
                Layout.fillWidth: true
                text: panelRow.text
                color: "white"
                font.bold: panelRow.bold
                font.pixelSize: Theme.bodyMediumSize
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            RowLayout { id: trailingRow }
        }
    }
}
