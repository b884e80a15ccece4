import QtQuick
import QtQuick.Controls
import QtTest
import Velto.Ui
import VeltoHome
import VeltoHome.Core

// Adding, changing and cancelling bars through the real menu, editor page and dialogs.
Item {
    id: root
    width: 1000
    height: 700

    BarController {
        id: bars
        state: barsState
    }

    StackView {
        id: stack
        anchors.fill: parent
        initialItem: Column {
            AddBarButton {
                id: addTop
                width: root.width
                controller: bars
                atTop: true
            }
            BarsColumn {
                id: topBars
                width: root.width
                controller: bars
                bars: barsState.settings.bars
            }
        }
    }

    TestCase {
        name: "Bars"
        when: windowShown

        // The first visible item under `item` whose text or accessible name is `text`.
        function find(item, text) {
            if (!item)
                return null
            if (item.visible !== false && (item.text === text || item.tooltip === text || item.toolTip === text))
                return item
            const kids = item.children || []
            for (let i = 0; i < kids.length; ++i) {
                const found = find(kids[i], text)
                if (found)
                    return found
            }
            if (item.contentItem && Array.prototype.indexOf.call(kids, item.contentItem) < 0) {
                const found = find(item.contentItem, text)
                if (found)
                    return found
            }
            return null
        }
        function waitFor(text) {
            let found = null
            tryVerify(function () { found = find(root.Window.window.contentItem, text); return found !== null },
                      5000, "nothing shows " + text)
            return found
        }
        function tap(text) {
            const item = waitFor(text)
            mouseClick(item)
            return item
        }
        function barCount() {
            return barsState.settings.bars.length
        }
        function clearBars() {
            for (const bar of barsState.settings.bars)
                barsState.settings.removeBarFromView(bar)
            tryVerify(function () { return barCount() === 0 })
        }

        function initTestCase() {
            NavHistory.navigatorKey = stack
            tryCompare(barsState.apps, "count", 3)
        }
        function init() {
            clearBars()
        }

        function test_customBarThroughTheEditor() {
            mouseClick(addTop)
            tap("Custom Quick Launch")
            waitFor("Quick Launch Bar apps")
            waitFor("None yet: tap the blue arrow by an app below, or drag an app onto the right third of the bar.")
            // Add Beta, pin Gamma to the right, add the refresh button.
            mouseClick(waitFor("Beta"))
            let gammaRow = waitFor("Gamma")
            while (gammaRow && gammaRow.title !== "Gamma")
                gammaRow = gammaRow.parent
            mouseClick(find(gammaRow, "Pin to the right"))
            tap("Refresh")
            tap("Done")
            tryVerify(function () { return barCount() === 1 })
            const bar = barsState.settings.bars[0]
            compare(bar.kind, "custom")
            compare(bar.top, true)
            compare(bar.packages, ["app.b", "top:refresh"])
            compare(bar.right, ["app.c"])
        }

        function test_leavingTheEditorAddsNothing() {
            mouseClick(addTop)
            tap("Custom Quick Launch")
            waitFor("Quick Launch Bar apps")
            mouseClick(waitFor("Alpha"))
            tap("Back")
            tryCompare(stack, "depth", 1)
            wait(50)
            compare(barCount(), 0)
        }

        function test_automaticBarThroughTheDialog() {
            mouseClick(addTop)
            tap("Automatic: Recently Used")
            waitFor("Automatic Quick Launch Bar")
            // 1000 wide: (976 - 24) / 44 gives 21.
            waitFor("Number of apps: 21")
            waitFor("About 21 fit without scrolling")
            tap("Fix Selected App To Bottom Left")
            tap("Alpha")
            waitFor("About 20 fit without scrolling")
            tap("Save")
            tryVerify(function () { return barCount() === 1 })
            const bar = barsState.settings.bars[0]
            compare(bar.kind, "recent")
            compare(bar.pinLeft, "app.a")
            // 21 is more than the 20 that fit with a pin: kept as the cap.
            compare(bar.cap, 21)
            // Its row: the pin shows, the middle hints that it fills with use.
            waitFor("Fills as you use apps")
        }

        function test_cancelledDialogAddsNothing() {
            mouseClick(addTop)
            tap("Automatic: Most Frequently Used")
            tap("Cancel")
            wait(50)
            compare(barCount(), 0)
        }
    }
}
