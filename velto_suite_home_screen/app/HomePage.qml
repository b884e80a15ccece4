import QtQuick
import QtQuick.Layouts
import Velto.Ui
import VeltoHome.Core

// The components of this file are built by Loaders and a grid header elsewhere, which on this
// Qt refuse components bound to their file; they reach this file's items through their ids, and
// the linter is told not to check that.
// qmllint disable unqualified

// The home page: from top to bottom the search row (with the web search panel while searching),
// the top bars, the pinned box, the apps area and the bottom bars; the drop zones lie over the
// top edge while a tile is dragged.
//
// Pieces drawn by other views plug in as components: the add-bar button (given `atTop`), the
// clock and widgets sections (scrolling and pinned forms),
// the tool tiles (given `tool`) and the "Add Widget" tile, and the top buttons of the search row.
FocusScope {
    id: page
    objectName: "homePage"
    required property HomeScreenState state

    property Component addBarButton: Component { AddBarButton { controller: barController } }
    property Component clockSection: Component { ClockBlock { state: page.state; layout: page.layout } }
    property Component widgetsSection: Component { WidgetsSection { state: page.state; layout: page.layout } }
    property Component pinnedClock: Component { PinnedClock { state: page.state; layout: page.layout } }
    property Component pinnedWidgets: Component { WidgetsPinned { state: page.state; layout: page.layout } }
    property Component toolTile: Component { ToolTile { state: page.state; size: layout.tileSize } }
    property Component addToolTile: Component { AddToolTile { state: page.state; size: layout.tileSize } }
    property Component torchButton: Component {
        TopButton { state: page.state; name: "torch"; visible: page.state.settings.showTorch }
    }
    property Component topButtons: Component { TopButtons { state: page.state } }

    readonly property alias layout: layout
    readonly property alias editMode: editMode
    readonly property alias searchRow: searchState
    readonly property alias tiles: tiles
    readonly property alias searchField: searchRow.field
    // What drags offer, as menus of the controls below (their ContextMenuTrigger finds it here).
    // The menu itself is made when it first opens: most sessions never open it.
    readonly property QtObject contextMenu: QtObject {
        property ContextMenu menu: null
        function openFor(origin: Item, fill: var) {
            if (!menu)
                menu = contextMenuComponent.createObject(page, { controller: barController,
                                                                 layout: layout })
            menu.openFor(origin, fill)
        }
    }
    // Escape that no control took leaves edit mode as the Save button does, asking first when
    // something changed.
    Keys.onEscapePressed: function (event) {
        if (page.state.editing) editMode.finishEdit(); else event.accepted = false
    }

    BarController {
        id: barController
        state: page.state
    }
    Component {
        id: contextMenuComponent
        ContextMenu {}
    }
    HomeLayout {
        id: layout
        state: page.state
        windowHeight: page.Window.height > 0 ? page.Window.height : page.height
    }
    SearchRowState {
        id: searchState
        state: page.state
        onFocusReleaseRequested: page.dropFocus()
    }
    TilesModel {
        id: tiles
        state: page.state
        withTools: page.toolTile !== null
        // The first rows' icons, for the pages or the grid alike, are decoded on another thread
        // while the first screen's tiles are being built.
        Component.onCompleted: AppIcons.prefetch(tiles, 256)
    }
    EditMode {
        id: editMode
        state: page.state
        onSaveQuestionAsked: page.askSave()
        onMessage: text => NotificationBar.show(page, text)
    }
    Connections {
        target: page.state
        function onGoTopRequested() { page.goTop() }
    }
    // The desktop's record of an app, asked for from a tile.
    property var appInfoShown: ({})
    Component {
        id: appInfoSheet
        AppInfoSheet { layout: page.layout; info: page.appInfoShown }
    }
    Connections {
        target: layout
        function onAppInfoShown(info) {
            page.appInfoShown = info
            VeltoDialogs.veltoSheet(page, appInfoSheet, false)
        }
    }
    Connections {
        target: layout
        function onPinQuestionAsked(section, title, message) {
            VeltoDialogs.veltoConfirm(page, { confirm: "Pin", title: title, message: message },
                                      function (ok) { if (ok) layout.confirmPin(section) })
        }
    }

    // The search field takes the keyboard at start, so typing filters at once.
    Component.onCompleted: searchRow.field.forceActiveFocus()

    // Brings the page back to rest: no popups or pushed pages, no search, no focus, the top of
    // the scroll view, normal mode (edits kept, nothing asked).
    function goTop() {
        layout.closePopups(page)
        const nav = NavHistory.navigatorKey
        if (nav && nav.depth > 1)
            nav.pop(null)
        page.state.search = ""
        dropFocus()
        // Only the scrolling grid has a top to go to; the pages keep theirs.
        const grid = appsArea.item as AppGrid
        if (grid)
            grid.scrollToTop()
        editMode.leave()
    }

    // The keyboard's way through the page: the search field, then the results (one stop;
    // arrows inside), then the top buttons, the bars (one stop each; arrows inside) and back.
    // The view of the results in the apps area now: the scrolling grid or the pages.
    property var results: null
    function enterResults() {
        if (results)
            results.focusCell(0)
    }
    function backToField() {
        searchRow.field.forceActiveFocus(Qt.OtherFocusReason)
    }
    // Tab out of the results goes on after the field (to the top buttons), Shift+Tab back to it.
    function leaveResults(back) {
        const next = back ? null : searchRow.field.nextItemInFocusChain(true)
        if (next && next !== searchRow.field)
            next.forceActiveFocus(Qt.TabFocusReason)
        else
            backToField()
    }

    function dropFocus() {
        focusSink.forceActiveFocus()
    }

    function openAppsModes() {
        VeltoDialogs.veltoSheet(page, appsModesSheet, false)
    }

    function askSave() {
        VeltoDialogs.veltoDialog(page, {
            title: "Save your changes?",
            content: "Cancel edits puts the home screen back as it was before you started editing.",
            actions: [
                { text: "Keep editing", kind: "text", value: "keep" },
                { text: "Cancel edits", kind: "text", value: "cancel", color: "#FF5252" },
                { text: "Save", kind: "filled", value: "save" }
            ]
        }, function (answer) {
            // The page may be gone by the time the dialog closes: then nothing happens.
            if (page && page.editMode)
                page.editMode.answer(answer === undefined ? "" : answer)
        })
    }

    Component {
        id: appsModesSheet
        AppsModesSheet {
            layout: page.layout
            state: page.state
        }
    }

    // Takes the keyboard focus when the user taps outside the field.
    Item {
        id: focusSink
        activeFocusOnTab: false
        Keys.onEscapePressed: page.state.search = ""
    }
    TapHandler {
        onTapped: page.dropFocus()
    }

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.topMargin: 8
        spacing: 4

        SearchRow {
            id: searchRow
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 8
            state: page.state
            search: searchState
            editMode: editMode
            resultsShown: page.results !== null && tiles.count > 0
            onResultsRequested: page.enterResults()
            torchButton: page.torchButton
            topButtons: page.topButtons
        }
        // Built when a search starts, not with the page: most starts never search the web.
        Loader {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            active: searchState.searching
            visible: active
            sourceComponent: Component {
                WebSearchPanel {
                    state: page.state
                    search: searchState
                }
            }
        }

        BarsColumn {
            id: topBarsSlot
            objectName: "topBarsSlot"
            Layout.fillWidth: true
            controller: barController
            bars: layout.topBars
        }
        Loader {
            objectName: "topAddBarSlot"
            Layout.fillWidth: true
            active: layout.editing && page.addBarButton !== null
            visible: active
            sourceComponent: page.addBarButton
            onLoaded: item.atTop = true
        }

        Flickable {
            id: pinnedBox
            objectName: "pinnedBox"
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(pinnedColumn.implicitHeight, 0.7 * column.height)
            visible: layout.pinnedBoxShown
            contentHeight: pinnedColumn.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            Column {
                id: pinnedColumn
                width: pinnedBox.width
                Loader {
                    width: parent.width
                    active: layout.clockPinned && page.pinnedClock !== null
                    sourceComponent: page.pinnedClock
                }
                Loader {
                    width: parent.width
                    active: layout.widgetsPinned && page.pinnedWidgets !== null
                    sourceComponent: page.pinnedWidgets
                }
            }
        }

        Loader {
            id: appsArea
            objectName: "appsArea"
            Layout.fillWidth: true
            Layout.fillHeight: true
            sourceComponent: layout.appsPinned ? pinnedApps : scrollingApps
        }

        Loader {
            objectName: "bottomAddBarSlot"
            Layout.fillWidth: true
            active: layout.editing && page.addBarButton !== null
            visible: active
            sourceComponent: page.addBarButton
            onLoaded: item.atTop = false
        }
        BarsColumn {
            id: bottomBarsSlot
            objectName: "bottomBarsSlot"
            Layout.fillWidth: true
            Layout.bottomMargin: 4
            controller: barController
            bars: layout.bottomBars
        }
    }

    Component {
        id: scrollingApps
        AppGrid {
            id: appGrid
            objectName: "appGrid"
            state: page.state
            layout: page.layout
            tiles: page.tiles
            toolTile: page.toolTile
            addToolTile: page.addToolTile
            clockSection: page.clockSection
            widgetsSection: page.widgetsSection
            onOpenModes: page.openAppsModes()
            onLeaveUp: page.backToField()
            onTabOut: back => page.leaveResults(back)
            Component.onCompleted: page.results = appGrid
        }
    }

    Component {
        id: pinnedApps
        ColumnLayout {
            objectName: "pinnedApps"
            spacing: 0
            AllAppsTop {
                Layout.fillWidth: true
                Layout.leftMargin: 12
                Layout.rightMargin: 12
                layout: page.layout
                onOpenModes: page.openAppsModes()
            }
            AppPages {
                id: appPages
                objectName: "appPages"
                Layout.fillWidth: true
                Layout.fillHeight: layout.appsHeight < 0
                Layout.preferredHeight: layout.appsHeight < 0 ? -1 : layout.appsHeight
                state: page.state
                layout: page.layout
                tiles: page.tiles
                toolTile: page.toolTile
                addToolTile: page.addToolTile
                onLeaveUp: page.backToField()
                onTabOut: back => page.leaveResults(back)
                Component.onCompleted: page.results = appPages
            }
            HeightHandle {
                Layout.fillWidth: true
                visible: layout.editing
                layout: page.layout
                section: "apps"
                measured: appPages
            }
            // With a height entry the rest stays empty, so the bottom bars keep to the bottom.
            Item {
                Layout.fillHeight: layout.appsHeight >= 0
            }
        }
    }

    // Built for the length of a drag only.
    Loader {
        objectName: "dropZones"
        active: page.state.dragging
        visible: active
        z: 10
        x: 8
        y: 8
        width: page.width - 16
        sourceComponent: Component {
            DropZones {
                fromBar: page.state.barDrag !== null && page.state.barDrag !== undefined
                onRemoveFromBar: {
                    const drag = page.state.barDrag
                    if (drag)
                        barController.removeFromBar(drag.bar, drag.entry)
                }
                onHide: payload => page.state.settings.setHiddenFromView(payload, true)
                onAppInfo: payload => layout.appInfo(payload)
            }
        }
    }
}
