import QtQuick
import VeltoHome.Core

// The date in one of its two places: beside the time as two lines (weekday, then month and day
// at 70%), under the time as one line at 70%.
Column {
    id: dateText
    required property HomeClock clock
    property bool beside: true

    spacing: 0
    Accessible.role: Accessible.StaticText
    Accessible.name: clock.date

    Text {
        visible: dateText.beside
        text: dateText.clock.weekday
        color: "white"
        font.pixelSize: dateText.clock.dateSize
    }
    Text {
        text: dateText.beside ? dateText.clock.monthDay : dateText.clock.date
        color: Qt.rgba(1, 1, 1, 0.7)
        font.pixelSize: dateText.clock.dateSize
    }
}
