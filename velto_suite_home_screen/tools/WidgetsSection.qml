import QtQuick
import VeltoHome.Core

// The suite widgets section in the page's scroll view: the header, then the tiles in a wrapping
// flow. Faded while switched off (which only edit mode shows).
Column {
    id: section
    required property HomeScreenState state
    required property HomeLayout layout
    property HomeWidgets widgets: HomeWidgets { state: section.state }

    objectName: "widgetsSection"
    spacing: 4
    opacity: widgets.sectionOpacity
    Accessible.role: Accessible.Grouping
    Accessible.name: "Velto Suite Widgets"

    WidgetsHeader {
        width: section.width
        widgets: section.widgets
        layout: section.layout
    }
    Flow {
        objectName: "widgetsFlow"
        width: section.width
        spacing: 4
        WidgetTiles {
            widgets: section.widgets
        }
    }
}
