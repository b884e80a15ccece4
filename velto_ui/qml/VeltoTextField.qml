pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T

// The app's text field: filled with surface-container-low, an outline with corners 16 whose
// colour and width follow the state (disabled, in error, focused, idle; in that order), a
// label that floats onto the outline in the primary colour, and a hint in on-surface-variant
// at 70%. Set errorText to put the field in error; the text shows under the field.
T.TextField {
    id: field

    property string label: ""
    property string errorText: ""
    readonly property bool hasError: errorText !== ""
    readonly property var decoration: Theme.theme.field
    readonly property var border: decoration.border(enabled, hasError, activeFocus)
    readonly property real errorReserved: hasError ? errorLine.implicitHeight + 4 : 0
    readonly property bool labelFloats: activeFocus || text !== "" || preeditText !== ""

    implicitWidth: Math.max(200, contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(48, contentHeight + topPadding + bottomPadding) + errorReserved

    leftPadding: decoration.leftPadding
    rightPadding: decoration.rightPadding
    topPadding: decoration.topPadding
    bottomPadding: decoration.bottomPadding + errorReserved
    verticalAlignment: TextInput.AlignVCenter

    color: enabled ? Theme.onSurface : Theme.withAlpha(Theme.onSurface, 0.38)
    selectionColor: Theme.primary
    selectedTextColor: Theme.onPrimary
    placeholderTextColor: decoration.hintColor
    font.pixelSize: Theme.bodyLargeSize
    cursorDelegate: Rectangle {
        width: 2
        antialiasing: true
        color: field.hasError ? Theme.error : Theme.primary
        visible: field.activeFocus && field.cursorVisible
    }

    Accessible.role: Accessible.EditableText
    Accessible.name: label !== "" ? label : placeholderText
    Accessible.description: errorText

    // The hint shows only while the label is not sitting in its place.
    Text {
        x: field.leftPadding
        width: field.width - field.leftPadding - field.rightPadding
        y: field.topPadding
        height: field.height - field.topPadding - field.bottomPadding
        verticalAlignment: Text.AlignVCenter
        text: field.placeholderText
        font: field.font
        color: field.placeholderTextColor
        elide: Text.ElideRight
        visible: field.text === "" && field.preeditText === "" && (field.label === "" || field.labelFloats)
    }

    background: Item {
        implicitHeight: 48
        Rectangle {
            width: parent.width
            height: parent.height - field.errorReserved
            radius: field.decoration.radius
            color: field.decoration.fillColor
            border.color: field.border.color
            border.width: field.border.width
        }
    }

    // The label: inside the field like a hint while empty and unfocused, on the outline
    // otherwise, over a patch of the fill so the outline does not cross it. The label and the
    // error line are children of the field (above its outline), not of the background.
    Rectangle {
        visible: field.label !== ""
        x: field.labelFloats ? 12 : field.leftPadding - 4
        y: field.labelFloats ? -height / 2 : (field.height - field.errorReserved - height) / 2
        width: labelText.implicitWidth + 8
        height: labelText.implicitHeight
        color: field.labelFloats ? field.decoration.fillColor : "transparent"
        Text {
            id: labelText
            anchors.centerIn: parent
            text: field.label
            font.pixelSize: field.labelFloats ? Theme.bodySmallSize : Theme.bodyLargeSize
            color: !field.enabled ? Theme.withAlpha(Theme.onSurface, 0.38)
                 : field.hasError ? Theme.error
                 : field.labelFloats ? field.decoration.floatingLabelColor
                 : Theme.onSurfaceVariant
        }
    }

    Text {
        id: errorLine
        visible: field.hasError
        x: 16
        y: field.height - field.errorReserved + 4
        width: field.width - 32
        text: field.errorText
        color: Theme.error
        font.pixelSize: Theme.bodySmallSize
        elide: Text.ElideRight
    }
}
