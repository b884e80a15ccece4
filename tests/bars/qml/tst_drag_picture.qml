import QtQuick
import QtTest
import VeltoHome
import VeltoHome.Core

// A drag carries a picture of what is dragged under the pointer (a top button's glyph at 40, an
// app's icon), drawn by the window itself above everything, at 85% and with the pressed point
// under the pointer; a release offers the payload to the drop zone under it, and the picture goes.
Item {
    id: root
    width: 400
    height: 300

    // A stand-in for the glyph: a filled disc in the middle of the square, nothing at the corners.
    Component {
        id: disc
        Rectangle {
            width: 24
            height: 24
            radius: 12
            color: "#FF4081"
        }
    }

    // The page's drop zone, and a clipping view around the source as the pages and bars are: the
    // picture must not be cut by it.
    DropZone {
        id: zone
        x: 200
        y: 200
        width: 180
        kind: Home.DropZone.HideIcon
        label: "Hide Icon"
        property string taken: ""
        onDroppedPayload: function (payload) { taken = payload }
    }
    Item {
        id: clip
        x: 20
        y: 20
        width: 60
        height: 60
        clip: true
        DragSource {
            id: source
            anchors.fill: parent
            picture: disc
            pictureSize: 40
            property var ends: []
            property int starts: 0
            onDragStarted: starts += 1
            onDragFinished: function (accepted) { ends.push(accepted) }
        }
    }

    // Where the keys are before a drag.
    Item {
        id: keeper
        width: 10
        height: 10
    }

    SignalSpy {
        id: taps
        target: source
        signalName: "tapped"
    }
    SignalSpy {
        id: holds
        target: source
        signalName: "held"
    }
    SignalSpy {
        id: menuClicks
        target: source
        signalName: "menuClicked"
    }

    TestCase {
        name: "DragPicture"
        when: windowShown

        function init() {
            source.ends = []
            source.starts = 0
            zone.taken = ""
            taps.clear()
            holds.clear()
            menuClicks.clear()
        }

        // A failed test must not leave a press or a picture to the next.
        function cleanup() {
            if (source.pressed)
                mouseRelease(source, 10, 10)
            source.disarm()
            source.armsAtPress = false
            source.menuButton = false
            source.hoverEnabled = false
            source.enabled = true
            source.payload = ""
        }

        // The picture's point that was pressed, in the test's coordinates.
        function hotSpotAt(proxy) {
            return proxy.mapToItem(root, proxy.Drag.hotSpot.x, proxy.Drag.hotSpot.y)
        }
        function armAt(x, y) {
            mousePress(source, x, y)
            tryVerify(() => source.armed, 3000, "a held press arms the drag")
            verify(!source.proxy.visible, "nothing shows before the press moves")
        }

        function test_pictureFollowsThePointer() {
            source.payload = "top:refresh"
            armAt(30, 25)
            const proxy = source.proxy
            // Pressed 10 right of and 5 above the middle of the square of 40.
            compare(proxy.Drag.hotSpot, Qt.point(20, 15))
            mouseMove(source, 34, 25, -1, Qt.LeftButton)
            verify(source.dragging, "the drag starts once the press moves")
            compare(source.starts, 1)
            verify(proxy.visible)
            compare(proxy.opacity, 0.85)
            compare(proxy.parent, root.Window.window.contentItem, "drawn in the window's top layer")
            for (const [x, y] of [[34, 25], [150, 90], [260, 180]]) {
                mouseMove(source, x, y, -1, Qt.LeftButton)
                const under = hotSpotAt(proxy)
                fuzzyCompare(under.x, clip.x + x, 0.01)
                fuzzyCompare(under.y, clip.y + y, 0.01)
            }
            // Far outside the clipping view, the picture is whole: the disc in the middle, the
            // corners clear.
            const pixels = grabImage(root)
            const middle = proxy.mapToItem(root, 20, 20)
            const drawn = pixels.pixel(middle.x, middle.y)
            verify(drawn.r > 0.5 && drawn.a > 0.5, "the picture is drawn where the pointer is")
            const corner = proxy.mapToItem(root, 1, 1)
            verify(!Qt.colorEqual(pixels.pixel(corner.x, corner.y), drawn), "its corners stay clear")
            mouseRelease(source, 260, 180)
            tryVerify(() => source.proxy === null, 3000, "the picture goes at the end")
            compare(source.ends, [false])
            compare(taps.count, 0, "a drag is not a tap")
            const top = root.Window.window.contentItem
            for (let i = 0; i < top.children.length; ++i)
                verify(top.children[i].payload === undefined, "no picture is left in the window")
        }

        function test_releaseOffersThePayload_data() {
            return [
                { tag: "app on the zone", payload: "org.velto.test.alpha.desktop", x: 260, y: 210,
                  taken: "org.velto.test.alpha.desktop", accepted: true },
                { tag: "top button refused by the zone", payload: "top:refresh", x: 260, y: 210,
                  taken: "", accepted: false },
                { tag: "nowhere", payload: "org.velto.test.alpha.desktop", x: 120, y: 120,
                  taken: "", accepted: false }
            ]
        }
        function test_releaseOffersThePayload(data) {
            source.payload = data.payload
            armAt(30, 30)
            mouseMove(source, 40, 40, -1, Qt.LeftButton)
            mouseMove(source, data.x - clip.x, data.y - clip.y, -1, Qt.LeftButton)
            // The drag reaches the targets as the picture moves, once the events are handled.
            if (data.accepted)
                tryCompare(zone, "lit", true)
            wait(50)
            compare(zone.lit, data.accepted, "the zone lights only for what it takes")
            mouseRelease(source, data.x - clip.x, data.y - clip.y)
            tryVerify(() => source.ends.length === 1, 3000, "the drag ends")
            compare(source.ends[0], data.accepted)
            compare(zone.taken, data.taken)
            compare(zone.lit, false)
            tryVerify(() => source.proxy === null, 3000, "the picture goes at the end")
        }

        function test_escapeCancelsTheDrag() {
            source.payload = "org.velto.test.alpha.desktop"
            keeper.forceActiveFocus()
            armAt(30, 30)
            mouseMove(source, 40, 40, -1, Qt.LeftButton)
            mouseMove(source, 260 - clip.x, 210 - clip.y, -1, Qt.LeftButton)
            tryCompare(zone, "lit", true)
            keyClick(Qt.Key_Escape)
            compare(source.ends, [false])
            compare(zone.lit, false)
            verify(keeper.activeFocus, "the keys go back where they were")
            mouseRelease(source, 260 - clip.x, 210 - clip.y)
            compare(zone.taken, "", "a release after the cancel drops nothing")
            compare(source.ends, [false])
            tryVerify(() => source.proxy === null, 3000, "the picture goes")
        }

        // The date in edit mode is dragged at once, without the long press.
        function test_armedAtThePress() {
            source.payload = "org.velto.test.alpha.desktop"
            source.armsAtPress = true
            mousePress(source, 30, 30)
            verify(source.armed)
            mouseMove(source, 40, 40, -1, Qt.LeftButton)
            verify(source.dragging)
            mouseMove(source, 260 - clip.x, 210 - clip.y, -1, Qt.LeftButton)
            tryCompare(zone, "lit", true)
            mouseRelease(source, 260 - clip.x, 210 - clip.y)
            tryVerify(() => source.ends.length === 1, 3000, "the drag ends")
            compare(source.ends, [true])
            compare(zone.taken, "org.velto.test.alpha.desktop")
        }

        function test_heldWithoutMovingIsNoDrag() {
            source.payload = "org.velto.test.alpha.desktop"
            armAt(30, 30)
            mouseRelease(source, 31, 30)
            tryVerify(() => source.proxy === null, 3000, "the armed picture goes")
            compare(source.starts, 0)
            compare(source.ends, [])
            compare(taps.count, 0, "a held press is not a tap")
        }

        // Without a payload the source is a plain press area: a tap, or a press held past the
        // interval (`held`, and no tap at its release), a right click for the menu when asked
        // for, the pointer over it while hovered or pressed inside.
        function test_pressAreaWithoutPayload() {
            mouseClick(source, 30, 30)
            compare(taps.count, 1)
            compare(holds.count, 0)

            mousePress(source, 30, 30)
            verify(source.pressed)
            verify(source.containsMouse)
            tryCompare(holds, "count", 1, 3000)
            verify(!source.armed, "nothing to drag")
            mouseRelease(source, 30, 30)
            compare(taps.count, 1, "a held press is not a tap")
            verify(!source.pressed)

            // A release outside is no tap.
            mousePress(source, 30, 30)
            mouseMove(source, 200, 200, -1, Qt.LeftButton)
            verify(!source.containsMouse)
            mouseRelease(source, 200, 200)
            compare(taps.count, 1)

            mouseClick(source, 30, 30, Qt.RightButton)
            compare(menuClicks.count, 0, "the right button is not taken unless asked for")
            source.menuButton = true
            mouseClick(source, 30, 30, Qt.RightButton)
            compare(menuClicks.count, 1)
            compare(taps.count, 1, "a right click is no tap")

            source.hoverEnabled = true
            mouseMove(source, 30, 30)
            tryVerify(() => source.containsMouse)
            mouseMove(root, 300, 20)
            tryVerify(() => !source.containsMouse)
        }

        // A press that is taken away (the source disabled under it) ends without a tap, and an
        // armed drag ends unaccepted.
        function test_pressTakenAway() {
            mousePress(source, 30, 30)
            source.enabled = false
            verify(!source.pressed)
            source.enabled = true
            mouseRelease(source, 30, 30)
            compare(taps.count, 0)

            source.payload = "org.velto.test.alpha.desktop"
            armAt(30, 30)
            mouseMove(source, 45, 40, -1, Qt.LeftButton)
            verify(source.dragging)
            source.enabled = false
            compare(source.ends, [false])
            verify(source.proxy === null, "the picture goes with the press")
            source.enabled = true
            mouseRelease(source, 45, 40)
        }
    }
}
