import QtQuick

// Asks for the accesses in `permissions` ({ access: "homeApp" | "notificationAccess" |
// "usageAccess", reason }). None of them exists on the desktop, so the card takes no room,
// draws nothing and keeps no state.
Item {
    property string identifier
    property var permissions: []

    implicitWidth: 0
    implicitHeight: 0
    width: 0
    height: 0
    visible: false
    Accessible.ignored: true
}
