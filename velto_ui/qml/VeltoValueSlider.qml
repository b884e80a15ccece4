import QtQuick
import QtQuick.Controls
import Velto.Ui.Native

// The application's slider: its value in bold travels above the thumb. The owner stores the
// value from `changed` and hands it back through `value`; `changeEnd` comes once on release.
// A value outside min..max is shown clamped and causes no signal until the user moves it.
Item {
    id: root

    property real value
    property real min: 0
    property real max: 1
    property int divisions: 0          // 0: continuous
    property color activeColor: Theme.accent
    property var label: null           // function (real) -> text
    property int decimals: 2
    // What the slider sets, for assistive technology ("App size").
    property string accessibleName

    signal changed(real value)
    signal changeEnd(real value)

    readonly property string text: {
        const custom = typeof label === "function" ? label(math.shownValue) : undefined
        return (typeof custom === "string" || typeof custom === "number") ? String(custom)
                                                                           : math.defaultText
    }
    readonly property alias slider: slider

    implicitWidth: 240
    implicitHeight: strip.height + slider.implicitHeight

    ValueSliderMath {
        id: math
        value: root.value
        min: root.min
        max: root.max
        divisions: root.divisions
        decimals: root.decimals
        width: root.width
    }

    Item {
        id: strip
        width: root.width
        height: 22

        Text {
            objectName: "valueLabel"
            x: math.labelX
            width: 120
            anchors.bottom: parent.bottom
            text: root.text
            color: Theme.scheme.onSurface
            font.pixelSize: 14
            font.weight: Font.Bold
            horizontalAlignment: Text.AlignHCenter
            maximumLineCount: 1
            Accessible.ignored: true
        }
    }

    Slider {
        id: slider
        y: strip.height
        width: root.width
        from: root.min
        to: root.max > root.min ? root.max : root.min + 1
        value: math.shownValue
        stepSize: math.stepSize
        snapMode: math.stepSize > 0 ? Slider.SnapAlways : Slider.NoSnap
        leftPadding: 24
        rightPadding: 24
        topPadding: 0
        bottomPadding: 0
        implicitHeight: 40
        enabled: root.max > root.min

        Accessible.role: Accessible.Slider
        Accessible.name: root.accessibleName.length > 0 ? root.accessibleName + " " + root.text
                                                        : root.text

        property real lastValue

        onMoved: {
            const v = value
            lastValue = v
            root.changed(v)
            // The owner decides the value: take it back from the owner.
            value = Qt.binding(() => math.shownValue)
        }
        onPressedChanged: {
            if (pressed)
                lastValue = math.shownValue
            else
                root.changeEnd(lastValue)
        }

        background: Item {
            x: slider.leftPadding
            y: slider.topPadding + slider.availableHeight / 2 - 2
            width: slider.availableWidth
            height: 4

            Rectangle {
                anchors.fill: parent
                radius: 2
                color: Qt.rgba(root.activeColor.r, root.activeColor.g, root.activeColor.b, 0.24)
            }
            Rectangle {
                width: slider.visualPosition * parent.width
                height: parent.height
                radius: 2
                color: root.activeColor
            }
        }

        handle: Rectangle {
            x: slider.leftPadding + slider.visualPosition * slider.availableWidth - width / 2
            y: slider.topPadding + slider.availableHeight / 2 - height / 2
            width: 20
            height: 20
            radius: 10
            color: root.activeColor
            Rectangle {
                anchors.centerIn: parent
                width: 40
                height: 40
                radius: 20
                color: root.activeColor
                opacity: slider.pressed ? 0.2 : slider.hovered ? 0.1 : 0
            }
        }
    }
}
