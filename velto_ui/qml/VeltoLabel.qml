import QtQuick
import Velto.Ui.Native

// A label that wraps between words only, up to `lines` lines. A word wider than the label
// would be broken inside it ("Calculat / or"); then the label keeps one line and ends in an
// ellipsis instead ("Calcul…"), so no word is ever split.
Text {
    id: label

    property int lines: 2
    // Whether every word fits the width on a line of its own.
    readonly property bool wordsFit: LabelFit.wordsFit(text, font, width)

    wrapMode: wordsFit ? Text.WordWrap : Text.NoWrap
    maximumLineCount: wordsFit ? lines : 1
    elide: Text.ElideRight
}
