import QtQuick
import QtQuick.Controls

// The sheets' scroll bar: thumb and track always visible while there is something to scroll,
// 4 thick, thumb draggable.
ScrollBar {
    id: bar

    policy: size < 1 ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
    padding: 0
    topPadding: 2
    bottomPadding: 2
    minimumSize: 0.05
    interactive: true
    implicitWidth: 4

    contentItem: Rectangle {
        implicitWidth: 4
        radius: 2
        color: Qt.rgba(Theme.scheme.onSurface.r, Theme.scheme.onSurface.g, Theme.scheme.onSurface.b, 0.45)
    }
    background: Rectangle {
        implicitWidth: 4
        radius: 2
        color: Qt.rgba(Theme.scheme.onSurface.r, Theme.scheme.onSurface.g, Theme.scheme.onSurface.b, 0.06)
    }
}
