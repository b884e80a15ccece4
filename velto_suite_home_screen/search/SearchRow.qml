import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Ui
import VeltoHome.Core

// The first row of the page: the search field, then the top buttons. In edit mode the Save
// button stands where the Edit button would.
RowLayout {
    id: row
    required property HomeScreenState state
    required property SearchRowState search
    required property EditMode editMode
    // The flashlight button (before Edit) and the other top buttons (after it), drawn by the
    // top buttons' own views.
    property Component torchButton: null
    property Component topButtons: null
    property alias field: field
    // Down or Tab in the field: the keyboard goes on into the results, when there are any;
    // otherwise Tab takes its usual way.
    property bool resultsShown: false
    signal resultsRequested()

    spacing: 4

    TextField {
        id: field
        objectName: "searchField"
        Layout.fillWidth: true
        Layout.preferredHeight: 48
        focus: true
        color: "white"
        placeholderText: "Search Apps or Web"
        placeholderTextColor: "white"
        selectByMouse: true
        inputMethodHints: Qt.ImhNoPredictiveText
        EnterKey.type: Qt.EnterKeySearch
        leftPadding: 44
        rightPadding: clear.visible ? 44 : 16
        font.pixelSize: Theme.bodyLargeSize
        text: row.state.search
        Accessible.role: Accessible.EditableText
        Accessible.name: "Search Apps or Web"

        onTextEdited: row.state.search = text
        onAccepted: row.search.submit()
        // An empty field passes Escape on: in edit mode the page leaves edit mode with it.
        Keys.onEscapePressed: function (event) {
            if (row.state.search !== "")
                row.state.search = ""
            else
                event.accepted = false
        }
        Keys.onDownPressed: row.resultsRequested()
        Keys.onTabPressed: function (event) {
            if (row.resultsShown)
                row.resultsRequested()
            else
                event.accepted = false
        }

        background: Rectangle {
            radius: height / 2
            color: Qt.rgba(1, 1, 1, 0.18)
            border.width: field.activeFocus ? 1.5 : 1
            border.color: field.activeFocus ? Qt.rgba(1, 1, 1, 0.7) : Qt.rgba(1, 1, 1, 0.38)
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            x: 14
            font.family: Theme.iconFont
            font.pixelSize: 22
            color: "white"
            text: Theme.glyph("search")
        }
        IconButton {
            id: clear
            visible: row.search.searching
            anchors.verticalCenter: parent.verticalCenter
            anchors.right: parent.right
            anchors.rightMargin: 4
            implicitWidth: 36
            glyph: "close"
            glyphSize: 18
            glyphColor: Qt.rgba(1, 1, 1, 0.7)
            tooltip: "Clear search"
            onClicked: row.state.search = ""
        }
    }

    // The buttons sit in a positioner of their own: the row layout left a button that turned
    // visible after the settings loaded unplaced, drawn over the start of the field.
    Row {
        Layout.alignment: Qt.AlignVCenter
        spacing: 4
        Loader {
            anchors.verticalCenter: parent.verticalCenter
            active: row.torchButton !== null
            sourceComponent: row.torchButton
            visible: active
        }
        Loader {
            anchors.verticalCenter: parent.verticalCenter
            active: row.state.editing
            visible: active
            sourceComponent: SaveButton { onSaveRequested: row.editMode.finishEdit() } // qmllint disable unqualified
        }
        IconButton {
            anchors.verticalCenter: parent.verticalCenter
            visible: !row.state.editing && row.state.settings.showEdit
            glyph: "edit"
            tooltip: "Edit"
            onClicked: row.editMode.startEdit()
        }
        Loader {
            anchors.verticalCenter: parent.verticalCenter
            active: row.topButtons !== null
            sourceComponent: row.topButtons
            visible: active
        }
    }
}
