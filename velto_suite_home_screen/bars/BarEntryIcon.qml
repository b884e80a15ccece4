pragma ComponentBehavior: Bound

import QtQuick
import VeltoHome.Core

// The picture of an entry in the bar editor: a top button's glyph, an app's icon at 36, or the
// generic app picture for an id that names nothing installed.
Item {
    id: icon
    // From BarController.entryInfo: { kind, iconUrl, topName }
    property var info: ({})
    required property HomeTools tools

    width: 36
    height: 36

    AppIcon {
        anchors.fill: parent
        visible: icon.info.kind !== "top"
        source: icon.info.kind === "app" ? icon.info.iconUrl : AppIcons.generic
    }
    TopGlyph {
        anchors.centerIn: parent
        visible: icon.info.kind === "top"
        tools: icon.tools
        button: icon.info.topName || ""
        size: 28
    }
}
