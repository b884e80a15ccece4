import QtQuick
import QtQuick.Controls
import Velto.Ui
import VeltoHome.Core

// The one-app picker: "None" (answers "") and every app of the catalogue A to Z, hidden ones
// included (answers its package). At most 80% of the window tall; it scrolls by itself.
ListView {
    id: sheet

    required property BarController controller
    required property string title

    implicitHeight: Math.min(contentHeight, 0.8 * (Window.height > 0 ? Window.height : 720))
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    // No highlight: its default item would be animated to each new size.
    highlightFollowsCurrentItem: false
    model: controller.appsAZ()

    Accessible.role: Accessible.List
    Accessible.name: title
    ScrollBar.vertical: VeltoSheetScrollBar {}

    // The list builds its header outside this file's context, which a component bound to the
    // file may not be; the header reaches the sheet through its id, unchecked by the linter.
    // qmllint disable unqualified
    header: Column {
        width: sheet.width
        Text {
            x: 24
            width: parent.width - 48
            height: implicitHeight + 12
            text: sheet.title
            color: Theme.onSurface
            font.pixelSize: Theme.titleMediumSize
            font.bold: true
            elide: Text.ElideRight
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        VeltoListTile {
            objectName: "noneRow"
            width: parent.width
            title: "None"
            glyph: "\ue14b" // block
            onClicked: VeltoDialogs.pop(this, "")
        }
    }
    // qmllint enable unqualified

    delegate: VeltoListTile {
        id: appRow
        required property var modelData
        width: ListView.view.width
        title: appRow.modelData.label
        leading: AppIcon {
            x: 4
            y: 4
            width: 32
            height: 32
            source: appRow.modelData.iconUrl
        }
        onClicked: VeltoDialogs.pop(appRow, appRow.modelData.package)
    }
}
