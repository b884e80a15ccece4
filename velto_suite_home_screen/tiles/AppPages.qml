pragma ComponentBehavior: Bound
import QtQuick
import VeltoHome.Core

// All Apps as horizontal pages that fill a fixed area: as many columns and rows as the cells
// allow, one page per screenful, dots under the pages. Each page is a slice of the one tiles
// model that follows it row by row, so a keystroke or a hide changes only the cells that
// changed. The current page survives changes and is pulled back to the last page when the
// list shrinks under it.
Item {
    id: pages
    required property HomeScreenState state
    required property HomeLayout layout
    required property TilesModel tiles
    property Component toolTile: null
    property Component addToolTile: null

    property int currentPage: 0
    // The cell that has (or last had) the keyboard focus, counted over all pages.
    property int currentIndex: -1
    // The keyboard leaves the pages: Up from a page's first row or Escape (back to the search
    // field), Tab or Shift+Tab.
    signal leaveUp()
    signal tabOut(bool back)

    AppPagesGeometry {
        id: geometry
        width: pages.width
        height: pages.height
        cellWidth: pages.layout.cellWidth
        cellHeight: pages.layout.cellHeight
        count: pages.tiles.count
        onInputsChanged: if (geometry.jumpBackFrom(pages.currentPage) >= 0) jumpBack.restart()
    }
    readonly property alias geometry: geometry

    // After this frame, if the current page fell off the end, jump (unanimated) to the last page.
    Timer {
        id: jumpBack
        interval: 0
        onTriggered: {
            const to = geometry.jumpBackFrom(pages.currentPage)
            if (to >= 0) {
                pages.currentPage = to
                pager.positionViewAtIndex(to, ListView.Beginning)
            }
        }
    }

    // The window's first layout pass shares the height out in several steps as the sections
    // above get their sizes; the first page is filled once that pass is over, with the rows that
    // fit, not with more rows that are dropped again a moment later.
    property bool laidOut: false
    // How many cells the pages have made: a page's cells are made once and kept.
    property int cellsMade: 0
    Connections {
        target: pages.Window.window
        enabled: !pages.laidOut
        function onAfterAnimating() { pages.laidOut = true }
    }

    PageListModel {
        id: pageList
        count: geometry.pages
    }

    ListView {
        id: pager
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: dots.top
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        // The keys are the pages' own (below): the pager would turn on Left and Right alone.
        keyNavigationEnabled: false
        // The view's own highlight (an empty item when none is given) would grow from nothing
        // to the page's width at the view's resize speed: seconds of frames drawn for nothing
        // at every start. The pages are turned by `showPage`, not by a highlight.
        highlightFollowsCurrentItem: false
        boundsBehavior: Flickable.StopAtBounds
        // Only a moving pager shows a neighbour page: clipping at rest cost the first frame a
        // pipeline of its own for each material of the tiles.
        clip: pager.moving || turn.running
        // Only the page in view is built: a keystroke refills one page, not its neighbours too.
        cacheBuffer: 0
        model: pageList
        // A page turned by dragging or swiping becomes the current page.
        onMovementEnded: pages.currentPage = Math.max(0, Math.round(contentX / Math.max(1, width)))
        // A new page count or width rebuilds the pages: stay on the current one.
        onCountChanged: keepPage()
        onWidthChanged: keepPage()
        function keepPage() {
            if (pages.currentPage < count)
                positionViewAtIndex(pages.currentPage, ListView.Beginning)
        }

        // A page is a fixed block of cells (PageCells), each placed by its row on the page.
        delegate: PageCells {
            id: page
            required property int index
            // The view makes the page after the current one too (it touches the view's edge);
            // its cells are made only when it comes into view or a turn or drag starts, and are
            // then kept: a keystroke fills one page, not two.
            property bool wanted: index === pages.currentPage || pager.moving || turn.running
            readonly property bool fillable: wanted && pages.laidOut
            onFillableChanged: if (fillable) filled = true
            property bool filled: fillable
            width: pager.width
            height: pager.height
            placement: geometry

            // The cell at `row` of this page, or null.
            function cellAt(row: int): Item {
                return cells.itemAt(row)
            }

            Repeater {
                id: cells
                model: AppPageModel {
                    source: pages.tiles
                    first: page.index * geometry.perPage
                    size: page.filled ? geometry.perPage : 0
                }
                onItemAdded: pages.cellsMade += 1
                delegate: TileCell {
                    state: pages.state
                    layout: pages.layout
                    toolTile: pages.toolTile
                    addToolTile: pages.addToolTile
                    cellWidth: geometry.pageCellWidth
                }
            }
        }
    }

    // The keyboard: the pages are one stop of the page's focus chain; inside them the arrows
    // move from tile to tile and across pages, Page Up and Down turn pages, Home and End go to
    // the ends, by the rules of GridKeys.
    function focusCell(index) {
        const count = pages.tiles.count
        if (count === 0)
            return false
        const to = Math.max(0, Math.min(count - 1, index < 0 ? Math.max(0, currentIndex) : index))
        const page = GridKeys.pageOf(to, geometry.columns, geometry.rows)
        pages.currentIndex = to
        if (page !== pages.currentPage || turn.running) {
            turn.stop()
            pages.currentPage = page
            pager.positionViewAtIndex(page, ListView.Beginning)
        }
        const shown = pager.itemAtIndex(page)
        const target = shown ? GridKeys.tapTargetIn(shown.cellAt(to - page * geometry.perPage)) : null
        if (target)
            target.forceActiveFocus(Qt.TabFocusReason)
        else
            pages.forceActiveFocus(Qt.TabFocusReason)
        return true
    }
    Keys.onPressed: function (event) {
        if (event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier)
                || !GridKeys.isMoveKey(event.key))
            return
        event.accepted = true
        const to = GridKeys.next(event.key, currentIndex, pages.tiles.count, geometry.columns,
                                 geometry.rows, true)
        if (to < 0)
            pages.leaveUp()
        else
            focusCell(to)
    }
    Keys.onEscapePressed: pages.leaveUp()
    Keys.onTabPressed: pages.tabOut(false)
    Keys.onBacktabPressed: pages.tabOut(true)

    // The wheel turns the pages one notch at a time (see WheelPager), over the pager's own
    // free scrolling. Presses pass through to the tiles.
    WheelPager {
        id: wheelPager
    }
    MouseArea {
        anchors.fill: pager
        z: 1
        acceptedButtons: Qt.NoButton
        onWheel: function (wheel) {
            const delta = Math.abs(wheel.angleDelta.x) > Math.abs(wheel.angleDelta.y)
                        ? wheel.angleDelta.x : wheel.angleDelta.y
            // Down (a negative delta) reads as onwards, as in a scrolling list.
            const step = -wheelPager.add(delta)
            const to = pages.currentPage + step
            if (step !== 0 && to >= 0 && to < geometry.pages)
                pages.showPage(to)
        }
    }

    function showPage(p) {
        pages.currentPage = p
        turn.from = pager.contentX
        turn.to = p * pager.width + pager.originX
        turn.restart()
    }
    NumberAnimation {
        id: turn
        target: pager
        property: "contentX"
        duration: 250
        easing.type: Easing.OutCubic
    }

    Row {
        id: dots
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        height: 20
        visible: geometry.pages > 1
        Repeater {
            // The pages' model: a new page count adds or drops dots at the end, not all of them.
            model: pageList
            delegate: Item {
                required property int index
                readonly property bool current: index === pages.currentPage
                width: 17
                height: 20
                Accessible.role: Accessible.PageTab
                Accessible.name: "Page " + (index + 1)
                Accessible.onPressAction: pages.showPage(index)
                Rectangle {
                    anchors.centerIn: parent
                    width: parent.current ? 9 : 7
                    height: width
                    radius: width / 2
                    color: "white"
                    opacity: parent.current ? 1 : 0.35
                    Behavior on width { NumberAnimation { duration: 200 } }
                    Behavior on opacity { NumberAnimation { duration: 200 } }
                }
                TapHandler { onTapped: pages.showPage(parent.index) }
            }
        }
    }
}
