pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl

// A popup menu: surface-container-low, corners 16, elevation 6. Its items are ordinary
// MenuItem / Action children; each takes its accessible name from its text.
Menu {
    id: menu

    readonly property var look: Theme.theme.popupMenu

    Material.elevation: look.elevation
    topPadding: 8
    bottomPadding: 8

    background: Rectangle {
        implicitWidth: 200
        implicitHeight: 48
        radius: menu.look.radius
        color: menu.look.background

        layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software && menu.look.elevation > 0
        layer.effect: ElevationEffect {
            elevation: menu.look.elevation
        }
    }
}
