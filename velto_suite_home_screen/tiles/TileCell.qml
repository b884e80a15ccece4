import QtQuick
import Qt.labs.qmlmodels
import VeltoHome.Core

// The cells are made by the views' delegate models from components that are not bound to this
// file; they reach the chooser's properties through its id, and the linter is told not to check
// that.
// qmllint disable unqualified

// The cells of the All Apps area, as the delegate of its grid and of each of its pages: an app
// tile built in place as the cell itself (the many), or a tool tile drawn by the page's tool
// views.
DelegateChooser {
    id: cells
    required property HomeScreenState state
    required property HomeLayout layout
    // Views of the tool tiles and of the "Add Widget" tile; given by the page.
    property Component toolTile: null
    property Component addToolTile: null
    property real cellWidth: 0

    role: "kind"

    DelegateChoice {
        roleValue: "app"
        AppTile {
            id: cell
            required property int index
            required property var model
            state: cells.state
            layout: cells.layout
            width: cells.cellWidth
            label: cell.model.label || ""
            appPackage: cell.model["package"] || ""
            iconUrl: cell.model.iconUrl || ""
            hidden: cell.model.hidden || false
        }
    }
    DelegateChoice {
        roleValue: "tool"
        Loader {
            id: toolCell
            required property int index
            required property var model
            width: cells.cellWidth
            sourceComponent: cells.toolTile
            onLoaded: if (item.hasOwnProperty("tool")) item.tool = Qt.binding(() => toolCell.model.tool)
        }
    }
    DelegateChoice {
        roleValue: "addTool"
        Loader {
            required property int index
            width: cells.cellWidth
            sourceComponent: cells.addToolTile
        }
    }
}
