import QtQuick
import QtQuick.Templates as T

// A round icon button: a glyph of the icon font with a hover and press veil; its tooltip
// (shown above it after 300 ms) is also its accessible name. `compact` makes it 32 instead of
// 40 across.
T.ToolButton {
    id: button

    property string glyph: ""
    property real glyphSize: compact ? 20 : 24
    property color color: Theme.onSurfaceVariant
    property string toolTip: ""
    property bool compact: false

    implicitWidth: compact ? 32 : 40
    implicitHeight: implicitWidth
    padding: 0
    focusPolicy: Qt.StrongFocus

    Accessible.role: Accessible.Button
    Accessible.name: toolTip !== "" ? toolTip : text

    contentItem: VeltoIcon {
        name: button.glyph
        size: button.glyphSize
        color: button.enabled ? button.color : Theme.withAlpha(Theme.onSurface, 0.38)
    }

    background: Rectangle {
        radius: width / 2
        color: button.color
        opacity: button.down ? 0.12 : button.hovered || button.visualFocus ? 0.08 : 0
    }

    VeltoToolTip {
        text: button.toolTip
    }

    VeltoControlAccess {
        control: button
        radius: width / 2
    }
}
