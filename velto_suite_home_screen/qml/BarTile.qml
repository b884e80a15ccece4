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
    // What the entry is called now (the flashlight's label follows its state).
    readonly property string name: kind === "top" ? tools.topLabel(topName, tools.revision) : label
    readonly property bool dragActive: dragProxy.Drag.active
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
            parent: tile.square.parent
            x: parent.width + 6 - width
            y: -6
            z: 2
            count: entry.count
        }
    }

    VeltoToolTip {
        text: entry.name
    }

    // The drag picture, drawn out of sight from the press on (its icon has the long press to
    // load) and grabbed when the press arms the drag, so that the pointer carries it from the
    // first movement.
    Item {
        id: feedback
        x: -100000
        width: 44
        height: 44
        opacity: 0.85
        visible: tapArea.pressed || tapArea.armed
        Connections {
            target: tapArea
            function onArmedChanged() {
                if (tapArea.armed)
                    feedback.grabToImage(function (result) { dragProxy.Drag.imageSource = result.url })
            }
        }
        AppIcon {
            anchors.fill: parent
            visible: entry.kind === "app"
            source: entry.kind === "app" ? entry.iconUrl : ""
        }
        TopGlyph {
            anchors.centerIn: parent
            visible: entry.kind === "top"
            tools: entry.tools
            button: entry.topName
            size: 40
        }
    }

    Item {
        id: dragProxy
        width: 1
        height: 1
        Drag.dragType: Drag.Automatic
        Drag.supportedActions: Qt.MoveAction | Qt.CopyAction
        Drag.mimeData: ({ "text/plain": entry.entryId })
        Drag.active: tapArea.drag.active
        Drag.onDragStarted: {
            tapArea.inDrag = true
            entry.controller.entryDragStarted(entry.barId, entry.entryId)
        }
        Drag.onDragFinished: function (action) {
            Qt.callLater(tapArea.disarm)
            dragProxy.x = 0
            dragProxy.y = 0
            entry.controller.entryDragEnded(action !== Qt.IgnoreAction)
        }
    }

    MouseArea {
        id: tapArea
        property bool armed: false
        // From the drag's start until after its end: the platform's drag takes the pointer
        // (the area sees a cancel) while the area's own move handling still runs below it and
        // reads its drag target when the drag returns, so the target stays until then.
        property bool inDrag: false
        function disarm() {
            inDrag = false
            armed = false
        }
        anchors.fill: parent
        hoverEnabled: true
        pressAndHoldInterval: 500
        drag.target: armed ? dragProxy : null
        drag.threshold: 4
        onClicked: if (!armed) entry.activate()
        onPressed: function (mouse) {
            armed = false
            // The picture is 44 wide and centred on the entry: keep the grabbed point under the
            // pointer.
            dragProxy.Drag.hotSpot = Qt.point(mouse.x - (entry.width - 44) / 2,
                                              mouse.y - (entry.height - 44) / 2)
        }
        onPressAndHold: if (!entry.editing) armed = true
        onReleased: if (!drag.active && !inDrag) armed = false
        onCanceled: if (!inDrag) armed = false
    }

    // The context menu: what a drag of the entry offers, from the keyboard or a right click.
    activeFocusOnTab: true
    ContextMenuTrigger {
        id: menuTrigger
        onRequested: menuTrigger.openMenu(rows => rows.showBarEntry(entry.barId, entry.entryId))
    }
}
