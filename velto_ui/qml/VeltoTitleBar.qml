import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A page's title bar: the surface colour, flat, the title at the start in the large title
// style at weight 600 in on-surface. A back button shows while `canGoBack` is set and emits
// back(); actions (text buttons, icon buttons) go in as children and line up at the end.
ToolBar {
    id: bar

    property string title: ""
    property bool canGoBack: true
    default property alias actions: actionRow.data
    readonly property var look: Theme.theme.titleBar

    signal back()

    implicitHeight: 64

    Accessible.role: Accessible.TitleBar
    Accessible.name: title

    background: Rectangle {
        color: bar.look.background
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: bar.canGoBack ? 4 : 16
        anchors.rightMargin: 8
        spacing: 4

        VeltoIconButton {
            visible: bar.canGoBack
            glyph: "arrow_back"
            toolTip: qsTr("Back")
            onClicked: bar.back()
        }
        Text {
            Layout.fillWidth: true
            text: bar.title
            color: bar.look.titleColor
            font.pixelSize: bar.look.titleSize
            font.weight: bar.look.titleWeight
            horizontalAlignment: Text.AlignLeft
            elide: Text.ElideRight
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Row {
            id: actionRow
            spacing: 4
            Layout.alignment: Qt.AlignVCenter
        }
    }
}
