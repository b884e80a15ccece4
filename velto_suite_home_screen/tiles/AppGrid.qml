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
    // The keyboard leaves the grid: Up from the first row or Escape (back to the search field),
    // Tab or Shift+Tab.
    signal leaveUp()
    signal tabOut(bool back)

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

    // The keyboard: the grid is one stop of the page's focus chain; inside it the arrows, the
    // page keys, Home and End move the focus from tile to tile by the rules of GridKeys.
    keyNavigationEnabled: false
    currentIndex: -1
    // The focused tile draws its own ring; the view's default (empty) highlight would only be
    // animated from cell to cell, a frame at a time, for nothing.
    highlightFollowsCurrentItem: false
    // Rows in one screenful, the step of Page Up and Page Down.
    readonly property int screenRows: Math.max(1, Math.floor(height / cellHeight))

    // Gives the focus to cell `index` (the current one, or the first, when it is -1).
    function focusCell(index) {
        if (count === 0)
            return false
        const to = Math.max(0, Math.min(count - 1, index < 0 ? Math.max(0, currentIndex) : index))
        currentIndex = to
        positionViewAtIndex(to, GridView.Contain)
        const target = GridKeys.tapTargetIn(itemAtIndex(to))
        if (target)
            target.forceActiveFocus(Qt.TabFocusReason)
        else
            grid.forceActiveFocus(Qt.TabFocusReason)
        return true
    }
    Keys.onPressed: function (event) {
        if (event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier)
                || !GridKeys.isMoveKey(event.key))
            return
        event.accepted = true
        const to = GridKeys.next(event.key, currentIndex, count, columns, screenRows, false)
        if (to < 0)
            grid.leaveUp()
        else
            focusCell(to)
    }
    Keys.onEscapePressed: grid.leaveUp()
    Keys.onTabPressed: grid.tabOut(false)
    Keys.onBacktabPressed: grid.tabOut(true)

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
