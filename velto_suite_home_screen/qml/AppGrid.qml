import QtQuick
import QtQuick.Controls
import VeltoHome.Core

// The components of this file are built by Loaders and a grid header elsewhere, which on this
// Qt refuse components bound to their file; they reach this file's items through their ids, and
// the linter is told not to check that.
// qmllint disable unqualified

// The page's scroll view when All Apps is not pinned: the sections above All Apps (clock and
// widgets, drawn by their own views into the header slots), the All Apps top, then the grid of
// tiles. Only the rows in view are built.
GridView {
    id: grid
    required property HomeScreenState state
    required property HomeLayout layout
    required property TilesModel tiles
    property Component toolTile: null
    property Component addToolTile: null
    // The sections above All Apps in the scroll view, drawn by their own views.
    property Component clockSection: null
    property Component widgetsSection: null
    signal openModes()

    readonly property real gridWidth: width - 24
    readonly property int columns: Tiles.gridColumns(gridWidth, layout.cellWidth)

    clip: true
    model: tiles
    leftMargin: 12
    rightMargin: 12
    bottomMargin: 24
    cellWidth: Math.floor(gridWidth / columns)
    cellHeight: layout.cellHeight
    boundsBehavior: Flickable.StopAtBounds
    // Pooled cells would stay in the accessibility tree under their old names: cells that
    // leave the view are destroyed instead.
    reuseItems: false
    ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn; width: 4 }

    header: Column {
        width: grid.width - 24
        Loader {
            objectName: "clockSection"
            width: parent.width
            active: grid.layout.clockShown && !grid.layout.clockPinned
            // An emptied loader keeps its last height: out of the column while inactive.
            visible: active
            sourceComponent: grid.clockSection
        }
        Loader {
            objectName: "widgetsSection"
            width: parent.width
            active: grid.layout.widgetsShown && !grid.layout.widgetsPinned
            visible: active
            sourceComponent: grid.widgetsSection
        }
        AllAppsTop {
            width: parent.width
            layout: grid.layout
            onOpenModes: grid.openModes()
        }
    }

    delegate: TileCell {
        state: grid.state
        layout: grid.layout
        toolTile: grid.toolTile
        addToolTile: grid.addToolTile
        cellWidth: grid.cellWidth
    }

    // goTop: back to the top over 250 ms.
    function scrollToTop() {
        toTop.from = contentY
        toTop.to = originY - topMargin
        toTop.restart()
    }
    NumberAnimation {
        id: toTop
        target: grid
        property: "contentY"
        duration: 250
        easing.type: Easing.OutCubic
    }
}
