import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The search bar: exactly 44 high, corners 24, 12 of padding on both sides, filled with
// surface-container-low and edged by one pixel of outline variant; flat (no elevation, shadow
// or tint). A leading glyph, the text input, and any trailing items given as children.
Control {
    id: bar

    property alias text: input.text
    property alias placeholderText: input.placeholderText
    property alias input: input
    property string leadingGlyph: "search"
    default property alias trailing: trailingRow.data
    readonly property var look: Theme.theme.searchBar

    signal accepted(string text)

    implicitWidth: 320
    implicitHeight: look.height
    height: look.height
    leftPadding: look.horizontalPadding
    rightPadding: look.horizontalPadding
    topPadding: 0
    bottomPadding: 0

    Accessible.role: Accessible.EditableText
    Accessible.name: input.placeholderText

    function clear() { input.clear() }
    function focusInput() { input.forceActiveFocus() }

    background: Rectangle {
        radius: bar.look.radius
        color: bar.look.background
        border.color: bar.look.borderColor
        border.width: bar.look.borderWidth
    }

    // A plain child rather than contentItem: the bar's aliases reach into it by id.
    RowLayout {
        x: bar.leftPadding
        y: bar.topPadding
        width: bar.availableWidth
        height: bar.availableHeight
        spacing: 8
        VeltoIcon {
            visible: bar.leadingGlyph !== ""
            name: bar.leadingGlyph
            size: 22
            color: Theme.onSurfaceVariant
        }
        TextField {
            id: input
            Layout.fillWidth: true
            Layout.fillHeight: true
            background: null
            leftPadding: 0
            rightPadding: 0
            topPadding: 0
            bottomPadding: 0
            verticalAlignment: TextInput.AlignVCenter
            color: Theme.onSurface
            placeholderTextColor: Theme.withAlpha(Theme.onSurfaceVariant, 0.7)
            selectionColor: Theme.primary
            selectedTextColor: Theme.onPrimary
            font.pixelSize: Theme.bodyLargeSize
            inputMethodHints: Qt.ImhNoPredictiveText
            Accessible.name: placeholderText
            onAccepted: bar.accepted(text)
        }
        Row {
            id: trailingRow
            spacing: 4
            Layout.alignment: Qt.AlignVCenter
        }
    }
}
