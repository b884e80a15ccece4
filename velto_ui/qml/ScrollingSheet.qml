import QtQuick
import QtQuick.Controls

// Sheet content that scrolls inside a cap of 85% of the window height, with its scroll thumb
// shown before any scrolling. Children are laid out in a column at the sheet's width.
Item {
    id: sheet

    default property alias content: column.data
    readonly property real cap: 0.85 * (Window.height > 0 ? Window.height : Screen.height)
    readonly property alias flickable: flick

    implicitHeight: Math.min(column.implicitHeight, cap)
    implicitWidth: column.implicitWidth

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ScrollBar.vertical: VeltoSheetScrollBar {}

        Column {
            id: column
            width: flick.width
        }
    }
}
