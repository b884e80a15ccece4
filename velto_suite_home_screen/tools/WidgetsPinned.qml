import QtQuick
import QtQuick.Controls
import Velto.Ui
import VeltoHome.Core

// The suite widgets section in the pinned box: the header, a horizontally scrolling grid as tall
// as the height entry (one row when there is none) with a scroll bar always shown, and the
// height handle in edit mode.
Column {
    id: pinned
    required property HomeScreenState state
    required property HomeLayout layout
    property real heightLimit: layout.heightLimit
    property HomeWidgets widgets: HomeWidgets { state: pinned.state }
    HomeSectionView {
        id: widgetsView
        layout: pinned.layout
        section: "widgets"
    }
    readonly property real areaHeight: widgets.pinnedHeight(widgetsView.height)
    readonly property int rows: widgets.pinnedRows(areaHeight)

    objectName: "widgetsPinned"
    opacity: widgets.sectionOpacity
    Accessible.role: Accessible.Grouping
    Accessible.name: "Velto Suite Widgets"

    WidgetsHeader {
        width: pinned.width
        widgets: pinned.widgets
        layout: pinned.layout
    }

    Flickable {
        id: area
        objectName: "widgetsArea"
        width: pinned.width
        height: pinned.areaHeight
        clip: true
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: grid.width + 32
        contentHeight: height
        ScrollBar.horizontal: VeltoScrollBar { policy: ScrollBar.AlwaysOn }

        Grid {
            id: grid
            objectName: "widgetsGrid"
            x: 16
            flow: Grid.TopToBottom
            rows: pinned.rows
            WidgetTiles {
                widgets: pinned.widgets
                slotWidth: 84
                slotHeight: 108
            }
        }
    }

    HeightHandle {
        visible: pinned.widgets.editing
        width: pinned.width
        layout: pinned.layout
        section: "widgets"
        measured: area
    }
}
