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
        boundsBehavior: Flickable.StopAtBounds
        clip: true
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

        delegate: GridView {
            id: page
            required property int index
            width: pager.width
            height: pager.height
            interactive: false
            leftMargin: 12
            rightMargin: 12
            cellWidth: Math.floor((width - 24) / geometry.columns)
            cellHeight: pages.layout.cellHeight
            // Cells that leave the view go with their accessibility entries.
            reuseItems: false
            model: AppPageModel {
                source: pages.tiles
                first: page.index * geometry.perPage
                size: geometry.perPage
            }
            delegate: TileCell {
                state: pages.state
                layout: pages.layout
                toolTile: pages.toolTile
                addToolTile: pages.addToolTile
                cellWidth: page.cellWidth
            }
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
