import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T

// The app's scroll bar: thumb and track always visible, 4 thick, corners 2, the thumb in
// on-surface at 45% and the track at 6% without a border, 2 from the ends and 0 from the
// side; the thumb can be dragged.
//     ListView { ScrollBar.vertical: VeltoScrollBar {} }
T.ScrollBar {
    id: bar

    readonly property var look: Theme.theme.scrollBar
    readonly property bool alongY: orientation === Qt.Vertical

    implicitWidth: alongY ? look.thickness : 100
    implicitHeight: alongY ? 100 : look.thickness
    padding: 0
    topPadding: alongY ? look.mainAxisMargin : look.crossAxisMargin
    bottomPadding: alongY ? look.mainAxisMargin : look.crossAxisMargin
    leftPadding: alongY ? look.crossAxisMargin : look.mainAxisMargin
    rightPadding: alongY ? look.crossAxisMargin : look.mainAxisMargin
    minimumSize: 0.1
    interactive: look.interactive
    policy: look.alwaysVisible ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
    // Only a list longer than its view has anything to scroll.
    visible: size < 1.0

    Accessible.role: Accessible.ScrollBar

    contentItem: Rectangle {
        implicitWidth: bar.look.thickness
        implicitHeight: bar.look.thickness
        radius: bar.look.radius
        color: bar.pressed ? Theme.withAlpha(Theme.onSurface, 0.6) : bar.look.thumbColor
    }

    background: Item {
        Rectangle {
            x: bar.leftPadding
            y: bar.topPadding
            width: bar.availableWidth
            height: bar.availableHeight
            radius: bar.look.radius
            color: bar.look.trackColor
        }
    }
}
