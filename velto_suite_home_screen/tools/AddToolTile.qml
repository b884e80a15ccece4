import QtQuick
import Velto.Ui
import VeltoHome.Core

// The "Add Widget" tile after the tools in edit mode: opens the sheet of tools not added yet.
Tile {
    id: addTile
    required property HomeScreenState state
    property HomeTools tools: HomeTools { state: addTile.state }

    objectName: "addTool"
    label: "Add Widget"
    Item {
        parent: addTile.square
        anchors.fill: parent
        Rectangle {
            anchors.fill: parent
            radius: width / 4
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: "#D81B60" }
                GradientStop { position: 1; color: "#6A1B9A" }
            }
        }
        Text {
            anchors.centerIn: parent
            font.family: Theme.iconFont
            font.pixelSize: addTile.size / 2
            color: "white"
            text: Theme.glyph("add")
        }
    }

    // pickTool: the sheet answers with a tool name, or nothing when dismissed.
    function pickTool() {
        return VeltoDialogs.showVeltoMenuSheet(addTile, tools.pickToolItems(),
                                               tools.pickToolTitle(),
                                               tools.pickToolSubtitle(),
                                               function (tool) {
                                                   if (typeof tool === "string" && tool !== "")
                                                       tools.addTool(tool)
                                               })
    }

    onTapped: pickTool()
}
