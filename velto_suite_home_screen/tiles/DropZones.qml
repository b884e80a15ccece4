import QtQuick
import Velto.Ui
import VeltoHome.Core

// The zones laid across the top of the page while a tile is dragged: take an entry out of its
// bar, hide an app, or ask for its information. Each lights up only for a payload it accepts.
Row {
    id: zones
    // True when the drag started in a bar: only then can it be removed from one.
    property bool fromBar: false

    signal removeFromBar()
    signal hide(string payload)
    signal appInfo(string payload)

    spacing: 8
    readonly property int shown: fromBar ? 3 : 2
    readonly property real zoneWidth: (width - spacing * (shown - 1)) / shown

    DropZone {
        visible: zones.fromBar
        width: zones.zoneWidth
        kind: Home.DropZone.RemoveFromBar
        glyph: "\ue15d" // remove circle outline
        label: "Remove from bar"
        colour: "#D32F2F"
        onDroppedPayload: zones.removeFromBar()
    }
    DropZone {
        width: zones.zoneWidth
        kind: Home.DropZone.HideIcon
        glyph: Theme.glyph("visibility_off")
        label: "Hide Icon"
        onDroppedPayload: function (payload) { zones.hide(payload) }
    }
    DropZone {
        width: zones.zoneWidth
        kind: Home.DropZone.AppInfo
        glyph: "\ue88f" // info outline
        label: "App Info"
        onDroppedPayload: function (payload) { zones.appInfo(payload) }
    }
}
