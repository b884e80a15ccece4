import QtQuick
import QtTest
import VeltoHome

// A drop zone draws its label beside its glyph, inside the zone: in full when there is room,
// elided when the zone is narrow, never zero wide.
Item {
    id: root
    width: 600
    height: 200

    Component {
        id: zoneComponent
        DropZone { glyph: "\ue8f5" }
    }

    TestCase {
        name: "DropZone"
        when: windowShown

        function test_labelDrawn_data() {
            return [
                { tag: "room enough", width: 300, label: "Hide Icon", elided: false },
                { tag: "narrow", width: 120, label: "Remove from bar", elided: true },
            ]
        }

        function test_labelDrawn(data) {
            const zone = createTemporaryObject(zoneComponent, root,
                                               { width: data.width, label: data.label })
            verify(zone !== null)
            const label = findChild(zone, "zoneLabel")
            verify(label !== null)
            tryVerify(() => label.width > 0, 1000, "the label has room")
            compare(label.truncated, data.elided)
            const at = label.mapToItem(zone, 0, 0)
            verify(at.x >= 0, "starts inside the zone")
            verify(at.x + label.width <= zone.width, "ends inside the zone")
        }
    }
}
