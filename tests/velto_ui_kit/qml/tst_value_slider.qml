import QtQuick
import QtTest
import Velto.Ui

Item {
    id: root
    width: 600
    height: 640

    Component {
        id: sliderComponent
        VeltoValueSlider {
            id: s
            width: 400
            property var moves: []
            property var ends: []
            onChanged: v => { moves.push(v); s.value = v }
            onChangeEnd: v => ends.push(v)
        }
    }

    Component {
        id: thumbComponent
        VeltoThumbLoupe {
            width: 400
            VeltoValueSlider { min: 0.6; max: 1.6; value: 1 }
        }
    }

    TestCase {
        name: "ValueSlider"
        when: windowShown

        function test_outOfRangeShownClampedWithoutCallbacks() {
            const slider = createTemporaryObject(sliderComponent, root,
                { min: 1, max: 20, divisions: 19, value: 25, label: v => String(Math.round(v)),
                  accessibleName: "Apps" })
            compare(slider.text, "20")
            compare(slider.slider.value, 20)
            compare(slider.moves.length, 0)
            compare(slider.slider.Accessible.name, "Apps 20")
            compare(findChild(slider, "valueLabel").x, 316)
        }

        function test_defaultTextAndPlacement() {
            const slider = createTemporaryObject(sliderComponent, root,
                { min: 0.6, max: 1.6, value: 0.6 })
            compare(slider.text, "0.60")
            compare(findChild(slider, "valueLabel").x, -36)
            slider.value = 1
            compare(slider.text, "1.00")
        }

        function test_dragCallsChangedThenChangeEndOnce() {
            const slider = createTemporaryObject(sliderComponent, root,
                { min: 1, max: 20, divisions: 19, value: 1 })
            const track = slider.slider
            const y = track.height / 2
            mousePress(track, 24, y)
            mouseMove(track, 24 + 176, y)
            mouseMove(track, 24 + 352, y)
            mouseRelease(track, 24 + 352, y)
            verify(slider.moves.length >= 1)
            compare(slider.moves[slider.moves.length - 1], 20)
            compare(slider.ends, [20])
            compare(slider.value, 20)
            // Every value passed on lies on a division.
            for (const v of slider.moves)
                compare(v, Math.round(v))
        }
    
        function test_thumbLoupeFollowsTouchOnly() {
            const loupe = createTemporaryObject(thumbComponent, root, { y: 100 })
            waitForRendering(loupe)
            mousePress(loupe, 100, 40)
            verify(!loupe.controller.lensShown)
            mouseRelease(loupe, 100, 40)

            const touch = touchEvent(loupe)
            touch.press(0, loupe, 100, 40)
            touch.commit()
            verify(loupe.controller.lensShown)
            verify(loupe.lens !== null)
            verify(loupe.lens.shown)
            const at = loupe.mapToItem(null, 100, 40)
            compare(loupe.lens.fingerPosition.x, at.x)
            compare(loupe.lens.fingerPosition.y, at.y)
            touch.move(0, loupe, 160, 42)
            touch.commit()
            compare(loupe.lens.fingerPosition.x, at.x + 60)
            touch.release(0, loupe, 160, 42)
            touch.commit()
            verify(!loupe.controller.lensShown)
            verify(!loupe.lens.visible)
        }

        // A lens draws its picture inside its circle and nothing in the corners of its square.
        function test_lensIsCutToItsCircle() {
            const loupe = createTemporaryObject(thumbComponent, root, { y: 500 })
            waitForRendering(loupe)
            const before = grabImage(root)
            const touch = touchEvent(loupe)
            touch.press(0, loupe, 100, 20)
            touch.commit()
            verify(loupe.lens.shown)
            waitForRendering(loupe.lens)
            const after = grabImage(root)
            const g = loupe.lens.geometry
            const box = loupe.lens.mapToItem(root, g.lensX, g.upperY)
            const size = loupe.lens.lensSize
            verify(box.x >= 0 && box.y >= 0 && box.x + size <= root.width
                   && box.y + size <= root.height, "the upper lens is on the test window")
            const same = (x, y) => String(after.pixel(x, y)) === String(before.pixel(x, y))
            verify(!same(box.x + size / 2, box.y + size / 2), "the lens shows its picture")
            verify(same(box.x + 3, box.y + 3), "nothing is drawn in the square's corner")
            verify(same(box.x + size - 4, box.y + 3), "nothing is drawn in the square's corner")
            touch.release(0, loupe, 100, 20)
            touch.commit()
        }
    }
}
