pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Velto.Ui
import VeltoHome.Core

// The editor of a custom bar's entries: the left group (from the left) and the right group
// (the first is rightmost), each reordered by its rows' handles, and every top button and app
// on neither list to add. "Done" closes the page with both lists; any other way out closes it
// with nothing, and the caller keeps the bar as it was.
Page {
    id: page

    required property BarController controller
    property var packages: []
    property var rightPackages: []
    property HomeTools tools: TopActions { state: page.controller.state }

    // The page's own copies; the caller's lists are never changed.
    property var chosen: []
    property var rightGroup: []
    readonly property int revision: controller.revision
    readonly property var addRows: controller.addRows(chosen, rightGroup, revision)

    focus: true
    Component.onCompleted: {
        chosen = packages.slice()
        rightGroup = rightPackages.slice()
        forceActiveFocus()
    }
    Keys.onBackPressed: NavHistory.pop()
    Keys.onEscapePressed: NavHistory.pop()

    background: Rectangle { color: Theme.background }

    header: VeltoTitleBar {
        title: "Quick Launch Bar apps"
        onBack: NavHistory.pop()
        VeltoButton {
            kind: "text"
            text: "Done"
            onClicked: NavHistory.pop({ packages: page.chosen, right: page.rightGroup })
        }
    }

    function without(list, index) {
        const copy = list.slice()
        copy.splice(index, 1)
        return copy
    }
    function moved(list, from, to) {
        const copy = list.slice()
        const [item] = copy.splice(from, 1)
        copy.splice(to, 0, item)
        return copy
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentHeight: column.implicitHeight + 24
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            width: Math.min(scroller.width, 720)
            x: (scroller.width - width) / 2

            Text {
                x: 16
                height: 48
                verticalAlignment: Text.AlignBottom
                text: "From the left (drag to arrange)"
                color: Theme.onSurface
                font.bold: true
                font.pixelSize: Theme.titleSmallSize
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Column {
                id: leftRows
                width: parent.width
                Repeater {
                    model: page.chosen
                    delegate: BarAppsRow {
                        width: leftRows.width
                        controller: page.controller
                        revision: page.revision
                        tools: page.tools
                        count: page.chosen.length
                        onTakeOff: page.chosen = page.without(page.chosen, index)
                        onMoveTo: function (to) { page.chosen = page.moved(page.chosen, index, to) }
                    }
                }
            }

            Text {
                x: 16
                height: 48
                verticalAlignment: Text.AlignBottom
                text: "Pinned to the right (the first is rightmost)"
                color: Theme.onSurface
                font.bold: true
                font.pixelSize: Theme.titleSmallSize
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Text {
                x: 16
                width: parent.width - 32
                visible: page.rightGroup.length === 0
                topPadding: 4
                bottomPadding: 4
                text: "None yet: tap the blue arrow by an app below, or drag an app onto the right third of the bar."
                color: Qt.rgba(1, 1, 1, 0.45)
                font.pixelSize: Theme.bodySmallSize
                wrapMode: Text.Wrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Column {
                id: rightRows
                width: parent.width
                Repeater {
                    model: page.rightGroup
                    delegate: BarAppsRow {
                        width: rightRows.width
                        controller: page.controller
                        revision: page.revision
                        tools: page.tools
                        count: page.rightGroup.length
                        onTakeOff: page.rightGroup = page.without(page.rightGroup, index)
                        onMoveTo: function (to) { page.rightGroup = page.moved(page.rightGroup, index, to) }
                    }
                }
            }

            Text {
                x: 16
                height: 48
                verticalAlignment: Text.AlignBottom
                text: "Add apps"
                color: Theme.onSurface
                font.bold: true
                font.pixelSize: Theme.titleSmallSize
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Repeater {
                model: page.addRows
                delegate: VeltoListTile {
                    id: addRow
                    required property var modelData
                    width: column.width
                    title: modelData.title
                    leading: BarEntryIcon {
                        x: 2
                        y: 2
                        info: addRow.modelData
                        tools: page.tools
                    }
                    trailing: Row {
                        IconButton {
                            glyph: "\ue5dd" // last page: to the right end
                            glyphColor: "#4FC3F7"
                            tooltip: "Pin to the right"
                            onClicked: page.rightGroup = page.rightGroup.concat([addRow.modelData.id])
                        }
                        IconButton {
                            glyph: "\ue147" // add circle
                            glyphColor: "#66BB6A"
                            tooltip: "Add"
                            onClicked: page.chosen = page.chosen.concat([addRow.modelData.id])
                        }
                    }
                    onClicked: page.chosen = page.chosen.concat([modelData.id])
                }
            }
        }
    }
}
