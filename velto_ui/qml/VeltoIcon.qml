import QtQuick

// One glyph of the embedded Material Icons font: VeltoIcon { name: "push_pin"; size: 22 }.
Text {
    property string name: ""
    property real size: 24

    text: Theme.glyph(name)
    font.family: Theme.iconFont
    font.pixelSize: size
    color: Theme.onSurface
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    Accessible.ignored: true
}
