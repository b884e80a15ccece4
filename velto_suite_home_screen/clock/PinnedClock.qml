import QtQuick
import QtQuick.Controls
import VeltoHome.Core

// The clock section in the pinned box. Normal mode: a time too wide for the window scrolls
// sideways. Edit mode: the block as it is, or scrolling vertically inside its height entry.
// A height entry cuts the section to exactly that height.
Column {
    id: pinned
    required property HomeScreenState state
    required property HomeLayout layout
    property real heightLimit: layout.heightLimit
    HomeSectionView {
        id: clockView
        layout: pinned.layout
        section: "clock"
    }
    readonly property real heightEntry: clockView.height
    readonly property bool hasEntry: heightEntry >= 0
    readonly property bool editing: layout.editing
    readonly property alias block: block

    objectName: "clockSection"

    Flickable {
        id: area
        objectName: "clockArea"
        width: pinned.width
        height: pinned.hasEntry ? pinned.heightEntry : block.implicitHeight
        clip: pinned.hasEntry || !pinned.editing
        flickableDirection: pinned.editing ? Flickable.VerticalFlick : Flickable.HorizontalFlick
        interactive: pinned.editing ? pinned.hasEntry : contentWidth > width
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: pinned.editing ? width : Math.max(width, block.naturalWidth)
        contentHeight: block.implicitHeight
        ScrollBar.horizontal: ScrollBar { policy: ScrollBar.AsNeeded }

        ClockBlock {
            id: block
            state: pinned.state
            layout: pinned.layout
            width: area.contentWidth
        }
    }

    HeightHandle {
        visible: pinned.editing
        width: pinned.width
        layout: pinned.layout
        section: "clock"
        measured: area
    }
}
