pragma ComponentBehavior: Bound
import QtQuick
import VeltoHome.Core

// All Apps as horizontal pages that fill a fixed area: as many columns and rows as the cells
// allow, one page per screenful, dots under the pages. The current page survives rebuilds and
// is pulled back to the last page when the list shrinks under it.
Item {
    id: pages
    required property HomeScreenState state
    required property HomeLayout layout
    required property TilesModel tiles
    property Component toolTile: null
    property Component addToolTile: null

    property int currentPage: 0
    // Bumped on every change of the tiles, so that cells reading rows by index refresh.
    property int revision: 0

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

    Connections {
        target: pages.tiles
        function onDataChanged() { pages.revision++ }
        function onRowsInserted() { pages.revision++ }
        function onRowsRemoved() { pages.revision++ }
        function onModelReset() { pages.revision++ }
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
        model: geometry.pages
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
            readonly property int first: index * geometry.perPage
            width: pager.width
            height: pager.height
            interactive: false
            leftMargin: 12
            rightMargin: 12
            cellWidth: Math.floor((width - 24) / geometry.columns)
            cellHeight: pages.layout.cellHeight
            // Read perPage so that the page refills when the split changes.
            model: geometry.perPage > 0 ? geometry.countOnPage(index) : 0
            delegate: TileCell {
                required property int index
                // A page being taken down can still refresh its cells: they then read nothing.
                readonly property var row: {
                    pages.revision
                    return page ? pages.tiles.get(page.first + index) : ({})
                }
                state: pages.state
                layout: pages.layout
                toolTile: pages.toolTile
                addToolTile: pages.addToolTile
                width: page.cellWidth
                height: page.cellHeight
                kind: row.kind || "app"
                tool: row.tool || ""
                label: row.label || ""
                appPackage: row["package"] || ""
                iconUrl: row.iconUrl || ""
                hidden: row.hidden || false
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
            model: geometry.pages > 1 ? geometry.pages : 0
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
