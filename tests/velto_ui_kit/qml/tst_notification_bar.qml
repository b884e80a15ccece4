import QtQuick
import QtQuick.Controls
import QtTest
import Velto.Ui
import Velto.Permissions

Item {
    id: root
    width: 800
    height: 600

    property int dismissals: 0

    Component {
        id: cardComponent
        VeltoPermissionsCard {
            identifier: "home"
            permissions: [{ access: "notificationAccess", reason: "Badges" }]
        }
    }

    // An item outside any window.
    Component {
        id: detachedComponent
        Item {}
    }

    TestCase {
        name: "NotificationBar"
        when: windowShown

        function init() {
            root.dismissals = 0
        }

        function cleanup() {
            const shown = NotificationBarModel.shownEntry
            if (shown)
                shown.remove()
            tryCompare(NotificationBarModel, "shownText", "")
        }

        function countdownOf(banner) {
            return findChild(banner.contentItem, "secondsText")
        }

        function test_actionRunsOnceAndCloses() {
            let undone = 0
            NotificationBar.show(root, "Removed Files from the bar",
                                 { action: "Undo", onAction: function () { undone++ } })
            const banner = NotificationBarModel.shownEntry
            verify(banner !== null)
            const action = findChild(banner.contentItem, "bannerAction")
            verify(action !== null)
            compare(action.visible, true)
            compare(action.Accessible.name, "Undo")
            // The reader's press runs the action as a click does, and the banner goes.
            action.Accessible.pressAction()
            compare(undone, 1)
            tryCompare(NotificationBarModel, "shownText", "")
        }

        function test_noActionNoButton() {
            NotificationBar.show(root, "Edits cancelled.")
            const banner = NotificationBarModel.shownEntry
            compare(findChild(banner.contentItem, "bannerAction").visible, false)
        }

        function test_sameTextKeepsBannerOtherReplaces() {
            NotificationBar.show(root, "Edits cancelled.")
            const first = NotificationBarModel.shownEntry
            verify(first !== null)
            tryCompare(first, "visible", true)
            const row = findChild(first.contentItem, "bannerRow")
            compare(row.Accessible.role, Accessible.AlertMessage)
            compare(row.Accessible.name, "Edits cancelled.")
            compare(first.width, root.width)
            compare(first.y, 0)

            NotificationBar.show(root, "Edits cancelled.")
            compare(NotificationBarModel.shownEntry, first)

            NotificationBar.show(root, "Saved")
            const second = NotificationBarModel.shownEntry
            verify(second !== first)
            compare(NotificationBarModel.shownText, "Saved")
            verify(first.closing, "the old banner leaves at once")
        }

        function test_dismissCallsBackOnce() {
            NotificationBar.show(root, "Removed", { onDismissed: function () { root.dismissals++ } })
            const banner = NotificationBarModel.shownEntry
            tryCompare(banner, "visible", true)
            const button = findChild(banner.contentItem, "dismissButton")
            compare(button.Accessible.name, "Dismiss")
            mouseClick(button)
            banner.dismiss()
            compare(root.dismissals, 1)
            compare(NotificationBarModel.shownText, "")

            // The same text after its banner closed shows a new one.
            NotificationBar.show(root, "Removed", { onDismissed: function () { root.dismissals++ } })
            verify(NotificationBarModel.shownEntry !== null)
            verify(NotificationBarModel.shownEntry !== banner)
        }

        function test_timeoutNeverCallsDismissed() {
            NotificationBar.show(root, "Hello", { onDismissed: function () { root.dismissals++ } })
            const banner = NotificationBarModel.shownEntry
            tryCompare(banner, "visible", true)
            const seconds = countdownOf(banner)
            compare(seconds.text, "1s")
            compare(seconds.Accessible.name, "1 seconds left")
            const countdown = seconds.parent
            tryCompare(countdown.state, "running", true)
            // 5 code units: 1000 ms, closed on the fourth tick.
            for (let i = 0; i < 4; ++i)
                countdown.state.tick()
            verify(banner.closing)
            compare(NotificationBarModel.shownText, "")
            compare(root.dismissals, 0)
        }

        function test_pauseButton() {
            NotificationBar.show(root, "Edits cancelled.")
            const banner = NotificationBarModel.shownEntry
            tryCompare(banner, "visible", true)
            const pause = findChild(banner.contentItem, "pauseButton")
            compare(pause.Accessible.name, "Pause the countdown")
            mouseClick(pause)
            compare(pause.Accessible.name, "Resume the countdown")
            compare(countdownOf(banner).Accessible.name, "Paused, 2 seconds left")
            verify(!countdownOf(banner).parent.state.running)
            mouseClick(pause)
            verify(countdownOf(banner).parent.state.running)
        }

        function test_stickyHasNoCountdown() {
            NotificationBar.show(root, "Stays", { sticky: true })
            const banner = NotificationBarModel.shownEntry
            tryCompare(banner, "visible", true)
            const countdown = countdownOf(banner).parent
            verify(!countdown.visible)
            verify(!countdown.state.running)
        }

        function test_noWindowShowsNothing() {
            const detached = detachedComponent.createObject(null)
            NotificationBar.show(detached, "Nowhere")
            compare(NotificationBarModel.shownEntry, null)
            detached.destroy()
        }

        function test_permissionsCardTakesNoRoom() {
            const card = createTemporaryObject(cardComponent, root)
            compare(card.width, 0)
            compare(card.height, 0)
            compare(card.implicitHeight, 0)
            verify(!card.visible)
        }
    }
}
