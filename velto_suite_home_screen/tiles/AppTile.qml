import QtQuick
import VeltoHome.Core

// The components of this file are built by Loaders and a grid header elsewhere, which on this
// Qt refuse components bound to their file; they reach this file's items through their ids, and
// the linter is told not to check that.
// qmllint disable unqualified

// One app of All Apps. Normal mode: a tap starts it, its badge is the mark, a long press drags
// it (payload: its package id). Edit mode: a tap hides or shows it (minus / plus mark), a long
// press asks the host for its information; nothing drags.
Tile {
    id: appTile
    required property HomeScreenState state
    required property HomeLayout layout
    property string appPackage: ""
    property url iconUrl
    property bool hidden: false

    readonly property bool editing: layout.editing
    readonly property int count: (!editing && appTile.state.settings.showBadges
                                  && appTile.state.notificationAccess)
                                 ? (appTile.state.counts[appPackage] || 0) : 0

    size: layout.tileSize
    faded: hidden
    dragIconSource: iconUrl
    mark: editing ? TileViews.appEditMark : (count > 0 ? TileViews.appBadge : null)
    longPressEnabled: editing
    dragPayload: editing ? "" : appPackage

    onTapped: {
        if (editing)
            state.settings.setHiddenFromView(appPackage, !hidden)
        else
            state.launch(appPackage)
    }
    onLongPressed: layout.appInfo(appPackage)
    // What a drag offers, without one.
    onMenuRequested: openMenu(rows => rows.showApp(appPackage))
    onDragStarted: state.dragging = true
    onDragFinished: state.dragging = false

    AppIcon {
        parent: appTile.square
        anchors.fill: parent
        drawnSize: appTile.size
        source: appTile.iconUrl
    }
}
