import QtQuick
import QtQuick.Controls

// A dialog card: title, content and actions. The content scrolls when the card would be taller
// than maxHeight; title and actions stay in place.
Rectangle {
    id: frame

    property string title
    property string content
    property var actions: []
    property real maxHeight: Infinity

    readonly property bool hasTitle: title.length > 0
    readonly property bool hasContent: content.length > 0
    readonly property bool hasActions: actions && actions.length > 0
    readonly property real padding: 24
    readonly property real fixedHeight: padding * 2
                                        + (hasTitle ? titleText.implicitHeight : 0)
                                        + (hasTitle && hasContent ? 12 : 0)
                                        + (hasActions ? 24 + actionRow.implicitHeight : 0)

    radius: 24
    color: Theme.surfaceContainerHigh
    implicitWidth: 460
    implicitHeight: Math.min(fixedHeight + (hasContent ? contentText.implicitHeight : 0),
                             maxHeight)

    Accessible.role: Accessible.Dialog
    Accessible.name: title.length > 0 ? title : content

    Text {
        id: titleText
        x: frame.padding
        y: frame.padding
        width: frame.width - 2 * frame.padding
        visible: frame.hasTitle
        text: frame.title
        color: Theme.scheme.onSurface
        font.pixelSize: Theme.titleLargeSize
        font.weight: Font.Bold
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    Flickable {
        id: body
        x: frame.padding
        y: frame.padding + (frame.hasTitle ? titleText.implicitHeight : 0)
           + (frame.hasTitle && frame.hasContent ? 12 : 0)
        width: frame.width - 2 * frame.padding
        height: frame.hasContent ? Math.max(0, frame.height - frame.fixedHeight) : 0
        visible: frame.hasContent
        contentHeight: contentText.implicitHeight
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar { policy: body.interactive ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff }

        Text {
            id: contentText
            width: body.width
            text: frame.content
            color: Theme.scheme.onSurfaceVariant
            font.pixelSize: Theme.bodyMediumSize
            lineHeightMode: Text.ProportionalHeight
            lineHeight: 1.4
            wrapMode: Text.Wrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    VeltoDialogActions {
        id: actionRow
        x: frame.padding
        y: frame.height - frame.padding - height
        width: frame.width - 2 * frame.padding
        visible: frame.hasActions
        actions: frame.actions
    }
}
