import QtQuick

// An app's icon from its file. The pixmap cache keeps decoded icons, so a delegate rebuilt on a
// page rebuild shows its picture at once instead of flashing empty; an icon that cannot be read
// shows the generic glyph.
Item {
    id: appIcon
    property url source
    readonly property bool showsNoIcon: noIcon.visible

    Image {
        id: image
        anchors.fill: parent
        visible: status === Image.Ready
        source: appIcon.source
        sourceSize.width: 64
        sourceSize.height: 64
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        cache: true
        smooth: true
        mipmap: true
    }
    NoIcon {
        id: noIcon
        anchors.fill: parent
        visible: String(appIcon.source) === "" || image.status === Image.Error
    }
}
