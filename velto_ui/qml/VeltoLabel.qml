import QtQuick

// A label that wraps between words only, up to `lines` lines. A word wider than the label
// would be broken inside it ("Calculat / or"); then the label keeps one line and ends in an
// ellipsis instead ("Calcul…"), so no word is ever split.
Text {
    id: label

    property int lines: 2
    // Whether every word fits the width on a line of its own.
    readonly property bool wordsFit: {
        if (width <= 0)
            return true
        const words = text.split(/\s+/)
        for (const word of words) {
            if (metrics.advanceWidth(word) > width + 0.5)
                return false
        }
        return true
    }

    wrapMode: wordsFit ? Text.WordWrap : Text.NoWrap
    maximumLineCount: wordsFit ? lines : 1
    elide: Text.ElideRight

    FontMetrics {
        id: metrics
        font: label.font
    }
}
