import QtQuick
import Velto.Ui
import VeltoHome.Core

// One tile of the suite widgets section: a widget (its preview, or the suite logo), "All In
// One", or "Create Velto Suite Widget".
Tile {
    id: widgetTile
    required property HomeWidgets widgets
    // One entry of HomeWidgets.tiles.
    required property var entry
    readonly property string kind: entry.kind
    readonly property string suiteLogo: "qrc:/qt/qml/VeltoHome/assets/suite.png"

    objectName: "widgetTile:" + (kind === "widget" ? entry.widgetId : kind)
    size: 56
    label: entry.name
    ringed: entry.ringed
    squareColor: kind === "create" ? "transparent" : Qt.rgba(1, 1, 1, 0.12)
    mark: kind === "widget" && widgets.editing ? editMark : null

    // The icon, drawn inside the tile's square (which clips it to its rounded corners).
    Image {
        objectName: "picture"
        parent: widgetTile.square
        anchors.fill: parent
        visible: widgetTile.kind !== "create"
        // A preview that fails to decode falls back to the logo.
        property bool failed: false
        source: widgetTile.kind === "widget" && widgetTile.entry.imageUrl !== "" && !failed
                ? widgetTile.entry.imageUrl : widgetTile.suiteLogo
        fillMode: Image.PreserveAspectCrop
        sourceSize.width: 112
        sourceSize.height: 112
        smooth: true
        onStatusChanged: if (status === Image.Error && String(source) !== widgetTile.suiteLogo) failed = true
    }
    Item {
        parent: widgetTile.square
        anchors.fill: parent
        visible: widgetTile.kind === "create"
        Rectangle {
            anchors.fill: parent
            radius: width / 4
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: "#D81B60" }
                GradientStop { position: 1; color: "#6A1B9A" }
            }
        }
        Text {
            anchors.centerIn: parent
            font.family: Theme.iconFont
            font.pixelSize: 32
            color: "white"
            text: Theme.glyph("add")
        }
    }
    // The ring of the active widget, over the preview (which would hide the square's border).
    Rectangle {
        objectName: "ring"
        parent: widgetTile.square
        anchors.fill: parent
        z: 1
        visible: widgetTile.ringed
        color: "transparent"
        radius: widgetTile.size / 4
        border.width: 3
        border.color: Theme.accent
    }
    Component {
        id: editMark
        EditMark {
            color: "#6A1B9A"
            glyph: "edit"
            Accessible.ignored: true
        }
    }

    onTapped: {
        if (kind === "widget")
            widgets.tapWidget(entry.widgetId)
        else if (kind === "allInOne")
            widgets.useAllInOne()
        else
            widgets.createWidget()
    }
}
