import QtQuick
import QtQuick.Controls

// The keystroke floor: the launcher anyone would write first with Qt Quick. A text field over a
// grid whose model is a JavaScript array filtered again on every edit, each cell an image and a
// label. page_bench gives it the same apps and icon files as the home page.
Rectangle {
    id: launcher
    required property var apps // [{label, icon}]
    color: "#12061C"

    readonly property var shown: {
        const needle = field.text.toLowerCase()
        return needle === "" ? apps : apps.filter(a => a.label.toLowerCase().includes(needle))
    }

    TextField {
        id: field
        objectName: "searchField"
        x: 8
        y: 8
        width: parent.width - 16
        height: 48
        focus: true
        placeholderText: "Search"
    }
    GridView {
        anchors.fill: parent
        anchors.topMargin: 64
        cellWidth: 88
        cellHeight: 104
        clip: true
        model: launcher.shown
        delegate: Column {
            required property var modelData
            width: 88
            spacing: 4
            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 56
                height: 56
                sourceSize.width: 56
                sourceSize.height: 56
                source: "file://" + parent.modelData.icon
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                color: "white"
                elide: Text.ElideRight
                text: parent.modelData.label
            }
        }
    }
}
