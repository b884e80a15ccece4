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
    BarPicksModel {
        id: chosen
        controller: page.controller
    }
    BarPicksModel {
        id: rightGroup
        controller: page.controller
    }
    BarAddModel {
        id: addRows
        controller: page.controller
        left: chosen.ids
        right: rightGroup.ids
    }

    focus: true
    Component.onCompleted: {
        chosen.ids = packages
        rightGroup.ids = rightPackages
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
            onClicked: NavHistory.pop({ packages: chosen.ids, right: rightGroup.ids })
        }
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
                    model: chosen
                    delegate: BarAppsRow {
                        width: leftRows.width
                        list: chosen
                        tools: page.tools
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
                visible: rightGroup.count === 0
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
                    model: rightGroup
                    delegate: BarAppsRow {
                        width: rightRows.width
                        list: rightGroup
                        tools: page.tools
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
                model: addRows
                delegate: VeltoListTile {
                    id: addRow
                    required title
                    required property string entryId
                    required property string kind
                    required property url iconUrl
                    required property string topName
                    width: column.width
                    leading: BarEntryIcon {
                        x: 2
                        y: 2
                        info: ({ kind: addRow.kind, iconUrl: addRow.iconUrl, topName: addRow.topName })
                        tools: page.tools
                    }
                    trailing: Row {
                        IconButton {
                            glyph: "\ue5dd" // last page: to the right end
                            glyphColor: "#4FC3F7"
                            tooltip: "Pin to the right"
                            onClicked: rightGroup.append(addRow.entryId)
                        }
                        IconButton {
                            glyph: "\ue147" // add circle
                            glyphColor: "#66BB6A"
                            tooltip: "Add"
                            onClicked: chosen.append(addRow.entryId)
                        }
                    }
                    onClicked: chosen.append(entryId)
                }
            }
        }
    }
}
