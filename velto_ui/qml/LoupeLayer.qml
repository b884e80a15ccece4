pragma ComponentBehavior: Bound
import QtQuick
import Velto.Ui.Native

// Draws the two lenses of a loupe (and its hint pill) over sourceItem; never takes input.
// fingerPosition is in window coordinates; null draws nothing. Moving the finger only moves
// the lenses and their source rectangles: nothing under the layer is rebuilt.
Item {
    id: lensLayer

    property var fingerPosition: null
    property real lensSize: 230
    property real magnification: 1.5
    property real lensGap: 70
    property color ringColor: Theme.scheme.onSurface
    property string hintText
    // The picture to magnify: the application under the lensLayer.
    property Item sourceItem

    readonly property bool shown: geometry.shown
    readonly property alias geometry: geometry
    readonly property point sourceShift: {
        const p = fingerPosition
        if (!p || !sourceItem)
            return Qt.point(0, 0)
        const inLayer = lensLayer.mapFromItem(null, p.x, p.y)
        const inSource = sourceItem.mapFromItem(null, p.x, p.y)
        return Qt.point(inSource.x - inLayer.x, inSource.y - inLayer.y)
    }

    enabled: false
    visible: geometry.shown
    Accessible.ignored: true

    LoupeGeometry {
        id: geometry
        fingerPosition: {
            const p = lensLayer.fingerPosition
            return p ? lensLayer.mapFromItem(null, p.x, p.y) : null
        }
        availableWidth: lensLayer.width
        lensSize: lensLayer.lensSize
        lensGap: lensLayer.lensGap
        magnification: lensLayer.magnification
        pixelRatio: Screen.devicePixelRatio
    }

    Repeater {
        model: 2
        delegate: Item {
            id: lens
            required property int index
            x: geometry.lensX
            y: index === 0 ? geometry.upperY : geometry.lowerY
            width: lensLayer.lensSize
            height: lensLayer.lensSize

            // Shadow: black at 40%, 3 down, softened over about 8.
            Repeater {
                model: 4
                delegate: Rectangle {
                    required property int index
                    readonly property real spread: (index + 1) * 2
                    x: -spread
                    y: 3 - spread
                    width: lens.width + 2 * spread
                    height: lens.height + 2 * spread
                    radius: width / 2
                    color: Qt.rgba(0, 0, 0, 0.4 / 4)
                }
            }

            // The lens's picture, drawn through its layer cut to the circle.
            Item {
                id: picture
                anchors.fill: parent
                layer.enabled: true
                layer.effect: ShaderEffect {
                    readonly property real rim: 2 / Math.max(1, width)
                    fragmentShader: "qrc:/velto_ui/shaders/lens_mask.frag.qsb"
                }

                Rectangle {
                    anchors.fill: parent
                    color: Theme.background
                }
                ShaderEffectSource {
                    anchors.fill: parent
                    sourceItem: lensLayer.sourceItem
                    live: true
                    hideSource: false
                    smooth: true
                    sourceRect: Qt.rect(geometry.sourceRect.x + lensLayer.sourceShift.x,
                                        geometry.sourceRect.y + lensLayer.sourceShift.y,
                                        geometry.sourceRect.width, geometry.sourceRect.height)
                    textureSize: geometry.textureSize
                }
                // Faint tint, so the lens reads as glass over the page.
                Rectangle {
                    anchors.fill: parent
                    color: Qt.rgba(0, 0, 0, 0.07)
                }
            }
            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: "transparent"
                border.width: 2
                border.color: lensLayer.ringColor
            }
        }
    }

    Rectangle {
        objectName: "hintPill"
        visible: lensLayer.hintText.length > 0
        x: (lensLayer.width - width) / 2
        y: geometry.pillY
        width: hint.implicitWidth + 28
        height: hint.implicitHeight + 12
        radius: 16
        color: "#E6202020"

        Text {
            id: hint
            anchors.centerIn: parent
            text: lensLayer.hintText
            color: "white"
            font.pixelSize: 15
            font.weight: Font.Bold
            font.underline: false
        }
    }
}
