import QtQuick
import QtTest
import VeltoHome

// A drag carries a picture of what is dragged under the pointer (a top button's glyph at 40, an
// app's icon): the picture is drawn out of sight and grabbed into the image the platform's drag
// shows. The grabbed image is checked here; the test display does not draw the platform's drag
// window itself.
Item {
    id: root
    width: 200
    height: 200

    Component {
        id: proxyComponent
        DragPicture {}
    }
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
    Component {
        id: imageComponent
        Image {}
    }

    TestCase {
        name: "DragPicture"
        when: windowShown

        function test_pictureIsGrabbedForTheDrag() {
            const proxy = createTemporaryObject(proxyComponent, root, { picture: disc, pictureSize: 40 })
            verify(proxy !== null)
            proxy.grab()
            tryVerify(() => proxy.grabbed, 5000, "the drag has its image")
            // Long after the grab, with the garbage collected, the drag still finds its image.
            gc()
            wait(200)
            const image = createTemporaryObject(imageComponent, root,
                                                { source: proxy.Drag.imageSource })
            tryCompare(image, "status", Image.Ready, 5000)
            compare(image.implicitWidth, 40)
            compare(image.implicitHeight, 40)
            const pixels = grabImage(image)
            verify(pixels.pixel(20, 20).a > 0.5, "the picture is drawn in the middle")
            verify(pixels.pixel(20, 20).r > 0.5, "in its own colour")
            verify(!Qt.colorEqual(pixels.pixel(1, 1), pixels.pixel(20, 20)), "the corners stay clear")
        }
    }
}
