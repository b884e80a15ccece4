import QtQuick
import QtQuick.Layouts
import Velto.Ui
import VeltoHome.Core

// What the desktop knows of one app: its icon and name, the comment, the categories, its id and
// the desktop file it comes from, with a button that opens that file's folder.
ColumnLayout {
    id: sheet
    required property HomeLayout layout
    // AppInfo::fromAnswer's fields.
    required property var info

    spacing: 8

    RowLayout {
        Layout.fillWidth: true
        spacing: 16
        Image {
            Layout.preferredWidth: 56
            Layout.preferredHeight: 56
            source: sheet.info.iconUrl || ""
            sourceSize.width: 64
            sourceSize.height: 64
            fillMode: Image.PreserveAspectFit
            visible: status === Image.Ready
            Accessible.ignored: true
        }
        Text {
            Layout.fillWidth: true
            text: sheet.info.name || ""
            font: VeltoText.title
            color: Theme.onSurface
            wrapMode: Text.Wrap
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
    }
    InfoLine { title: "About"; value: sheet.info.comment || "" }
    InfoLine { title: "Categories"; value: sheet.info.categories || "" }
    InfoLine { title: "Id"; value: sheet.info.id || "" }
    InfoLine { title: "Desktop file"; value: sheet.info.path || "" }

    VeltoButton {
        Layout.alignment: Qt.AlignRight
        kind: "text"
        glyph: "folder_open"
        text: "Open folder"
        enabled: (sheet.info.folder || "") !== ""
        onClicked: sheet.layout.openAppFolder(sheet.info.id)
    }

    component InfoLine: ColumnLayout {
        id: line
        property string title
        property string value
        Layout.fillWidth: true
        visible: value !== ""
        spacing: 2
        Text {
            text: line.title
            color: Theme.onSurfaceVariant
            font.pixelSize: 12
        }
        Text {
            Layout.fillWidth: true
            text: line.value
            color: Theme.onSurface
            wrapMode: Text.WrapAnywhere
            textFormat: Text.PlainText
            Accessible.role: Accessible.StaticText
            Accessible.name: line.title + ": " + line.value
        }
    }
}
