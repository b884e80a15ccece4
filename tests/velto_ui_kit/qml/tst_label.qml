import QtQuick
import QtTest
import Velto.Ui

// A label breaks between words and never inside one: a word too wide for it is elided on a
// single line instead of being split over two.
Item {
    id: root
    width: 400
    height: 300

    Component { id: label; VeltoLabel { font.pixelSize: 14; lines: 2 } }

    TestCase {
        name: "Label"
        when: windowShown

        function widthOf(text) {
            const probe = createTemporaryObject(label, root, { text: text })
            return probe.implicitWidth
        }

        function test_breaks_data() {
            return [
                { tag: "two words, each fits: two lines", text: "Flashlight Off",
                  widthOf: "Flashlight", lines: 2, elided: false },
                { tag: "one word wider than the label: one elided line", text: "Calculator",
                  widthOf: "Calcul", lines: 1, elided: true },
                { tag: "a long word among short ones: one elided line", text: "Go Flashlight",
                  widthOf: "Flash", lines: 1, elided: true },
                { tag: "everything fits: one line", text: "Files",
                  widthOf: "Files and more", lines: 1, elided: false },
            ]
        }

        function test_breaks(data) {
            const made = createTemporaryObject(label, root,
                                               { text: data.text, width: widthOf(data.widthOf) + 1 })
            verify(made !== null)
            compare(made.wordsFit, !data.elided)
            tryCompare(made, "lineCount", data.lines)
            compare(made.truncated, data.elided)
        }
    }
}
