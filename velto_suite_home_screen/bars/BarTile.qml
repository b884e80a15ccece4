pragma ComponentBehavior: Bound

import QtQuick
import Velto.Ui
import VeltoHome.Core

// One entry of a bar: an app (its tile at 36 without a label, with its badge) or a top button
// (its glyph on a faint square). A tap starts the app or runs the button. Outside edit mode a
// 500 ms press starts a drag of the entry id: the picture (the app's icon at 44, or the
// button's glyph at 40) follows the pointer at 85% from where it was grabbed, and the entry
// stays behind at 35%.
Item {
    id: entry

    required property BarController controller
    required property string barId
    required property string entryId
    required property string kind   // "app" or "top"
    required property string label
    required property url iconUrl
    required property string topName
    // The top buttons' labels, glyphs and actions.
    required property HomeTools tools

    readonly property HomeScreenState state: controller.state
    readonly property bool editing: state ? state.editing : false
    // What the entry is called now (the model's label follows the flashlight's state).
    readonly property string name: label
    readonly property bool dragActive: tapArea.dragging
    readonly property int count: (kind === "app" && state && !editing && state.settings.showBadges
                                  && state.notificationAccess) ? (state.counts[entryId] || 0) : 0

    objectName: "entry:" + entryId
    implicitWidth: 44
    implicitHeight: 52
    width: 44
    height: 52
    opacity: dragActive ? 0.35 : 1

    Accessible.role: Accessible.Button
    Accessible.name: name
    Accessible.onPressAction: entry.activate()

    // Keyboard: the bar makes one entry its Tab stop and tells each its place ("Top Quick
    // Launch Bar, 2 of 6"); the focused entry shows the ring, and Space or Enter acts.
    property bool tabStop: false
    property string positionText: ""
    activeFocusOnTab: tabStop
    Accessible.description: positionText
    Accessible.focusable: true
    Accessible.focused: activeFocus
    Keys.onSpacePressed: entry.activate()
    Keys.onReturnPressed: entry.activate()
    Keys.onEnterPressed: entry.activate()
    // Around the icon square: the bar's scrolling middle clips what lies outside the entry.
    VeltoFocusRing {
        parent: tile.square.parent
        control: tile.square.parent
        controlRadius: tile.size / 4
        shown: entry.activeFocus
    }

    function activate() {
        if (kind === "top")
            tools.useTop(topName)
        else
            state.launch(entryId)
    }

    Tile {
        id: tile
        anchors.centerIn: parent
        width: 44
        size: 36
        showLabel: false
        label: entry.name
        squareColor: entry.kind === "top" ? Qt.rgba(1, 1, 1, 0.12) : "transparent"
        Accessible.ignored: true

        AppIcon {
            parent: tile.square
            anchors.fill: parent
            visible: entry.kind === "app"
            source: entry.kind === "app" ? entry.iconUrl : ""
        }
        TopGlyph {
            parent: tile.square
            anchors.centerIn: parent
            visible: entry.kind === "top"
            tools: entry.tools
            button: entry.topName
            size: 22
        }
        // The notification mark, 6 pixels outside the square's top-right corner.
        Badge {
            parent: tile.square
            x: parent.width + 6 - width
            y: -6
            z: 2
            count: entry.count
        }
    }

    VeltoToolTip {
        text: entry.name
    }

    // What a drag carries under the pointer: the app's icon at 44, or the button's glyph at 40.
    Component {
        id: glyphPicture
        TopGlyph {
            tools: entry.tools
            button: entry.topName
            size: 40
        }
    }

    DragSource {
        id: tapArea
        anchors.fill: parent
        hoverEnabled: true
        payload: entry.entryId
        dragEnabled: !entry.editing
        picture: entry.kind === "top" ? glyphPicture : null
        pictureSource: entry.kind === "app" ? entry.iconUrl : ""
        pictureSize: 44
        onTapped: entry.activate()
        onDragStarted: entry.controller.entryDragStarted(entry.barId, entry.entryId)
        onDragFinished: function (accepted) { entry.controller.entryDragEnded(accepted) }
    }

    // The context menu: what a drag of the entry offers, from the keyboard or a right click.
    ContextMenuTrigger {
        id: menuTrigger
        onRequested: menuTrigger.openMenu(rows => rows.showBarEntry(entry.barId, entry.entryId))
    }
}
