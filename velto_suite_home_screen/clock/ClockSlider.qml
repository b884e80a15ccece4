import QtQuick
import Velto.Ui

// A labelled size slider of the clock section: live moves update the sizes, release writes.
Row {
    id: row
    property string label
    property real value
    property real min
    property real max
    signal moved(real value)
    signal released()

    spacing: 0
    Text {
        width: 92
        anchors.verticalCenter: parent.verticalCenter
        text: row.label
        color: Qt.rgba(1, 1, 1, 0.7)
        font.pixelSize: 12
        Accessible.ignored: true
    }
    VeltoValueSlider {
        width: row.width - 92
        value: row.value
        min: row.min
        max: row.max
        decimals: 2
        activeColor: Theme.accent
        accessibleName: row.label
        onChanged: function (v) { row.moved(v) }
        onChangeEnd: row.released()
    }
}
