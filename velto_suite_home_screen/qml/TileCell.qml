import QtQuick
import VeltoHome.Core

// One cell of the All Apps area: an app tile, or a tool tile drawn by the page's tool views.
Item {
    id: cell
    required property HomeScreenState state
    required property HomeLayout layout
    // Views of the tool tiles and of the "Add Widget" tile; given by the page.
    property Component toolTile: null
    property Component addToolTile: null
    property string kind: "app"
    property string tool: ""
    property string label: ""
    property string appPackage: ""
    property url iconUrl
    property bool hidden: false

    // App cells are the many: their tile is built in place; tool cells load the page's views.
    AppTile {
        visible: cell.kind === "app"
        enabled: visible
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        state: cell.state
        layout: cell.layout
        width: cell.width
        label: cell.label
        appPackage: cell.appPackage
        iconUrl: cell.iconUrl
        hidden: cell.hidden
    }
    Loader {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        width: parent.width
        active: cell.kind !== "app"
        sourceComponent: cell.kind === "tool" ? cell.toolTile : cell.addToolTile
        onLoaded: if (cell.kind === "tool" && item.hasOwnProperty("tool")) item.tool = Qt.binding(() => cell.tool)
    }
}
