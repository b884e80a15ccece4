pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Ui
import VeltoHome.Core

// The "Web search engine" sheet: the engines offered by name, and an address of the user's own
// in which %s stands for the query. The sheet closes once an engine is stored.
ColumnLayout {
    id: sheet
    required property SettingsPageState pageState

    spacing: 0

    Text {
        Layout.fillWidth: true
        Layout.leftMargin: 4
        Layout.bottomMargin: 8
        text: "Web search engine"
        font: VeltoText.title
        color: Theme.onSurface
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    ButtonGroup { id: engines }
    Repeater {
        model: sheet.pageState.webSearchEngines
        delegate: VeltoListTile {
            id: engineRow
            required property var modelData
            Layout.fillWidth: true
            title: modelData.name
            subtitle: modelData.urlTemplate
            Accessible.role: Accessible.RadioButton
            Accessible.checkable: true
            Accessible.checked: radio.checked
            onClicked: sheet.choose(modelData.urlTemplate)
            leading: RadioButton {
                id: radio
                ButtonGroup.group: engines
                checked: sheet.pageState.webSearchEngine === engineRow.modelData.urlTemplate
                onClicked: sheet.choose(engineRow.modelData.urlTemplate)
                Accessible.ignored: true
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 8
        Layout.leftMargin: 4
        Layout.rightMargin: 4
        spacing: 8
        VeltoTextField {
            id: custom
            objectName: "customEngineField"
            Layout.fillWidth: true
            label: "Custom address, %s for the search"
            placeholderText: "https://example.org/search?q=%s"
            text: sheet.pageState.webSearchEngineName === "Custom" ? sheet.pageState.webSearchEngine : ""
            inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase
            Accessible.name: "Custom search address"
            onAccepted: sheet.choose(text)
        }
        VeltoButton {
            kind: "text"
            text: "Use"
            onClicked: sheet.choose(custom.text)
        }
    }

    function choose(urlTemplate) {
        if (sheet.pageState.setWebSearchEngine(urlTemplate)) {
            custom.errorText = ""
            VeltoDialogs.pop(sheet, urlTemplate)
        } else {
            custom.errorText = "Needs an http or https address with %s where the search goes"
        }
    }
}
