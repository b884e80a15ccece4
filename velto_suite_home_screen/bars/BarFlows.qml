import QtQuick
import Velto.Ui
import VeltoHome.Core

// The questions behind adding and changing bars: the kind menu, the editor page of a custom
// bar, the automatic bar dialog and the one-app picker. Each answers through a callback with
// its result, or undefined when the user dismissed it, and then nothing is stored.
Item {
    id: flows

    required property BarController controller
    // The automatic bar dialog works against the width of the screen the home page fills.
    readonly property real screenWidth: Window.width > 0 ? Window.width : 1280

    property var autoBar: ({})
    property string pickTitle: ""

    function isAbsent(value) {
        return value === undefined || value === null
    }

    // The kind menu; `current` is a kind name or undefined.
    function pickKind(current, done) {
        VeltoDialogs.showVeltoMenuSheet(flows, controller.kindItems(current), "Quick Launch Bar", "", done)
    }

    // The editor page; answers { packages, right } after "Done".
    function chooseApps(packages, right, done) {
        NavHistory.push(editorComponent, { controller: flows.controller, packages: packages, rightPackages: right },
                        done)
    }

    function autoSettings(bar, done) {
        autoBar = bar
        VeltoDialogs.veltoDialog(flows, { builder: autoComponent }, done)
    }

    // Answers a package id, "" for "None", or undefined when dismissed.
    function pickOneApp(title, done) {
        pickTitle = title
        VeltoDialogs.veltoSheet(flows, pickComponent, true, done)
    }

    // `origin`, the control that asked, gets the keyboard focus back when the menu is dismissed.
    function addBar(top, origin) {
        pickKind(undefined, function (kind) {
            if (isAbsent(kind)) {
                if (origin)
                    origin.forceActiveFocus(Qt.PopupFocusReason)
                return
            }
            const bar = controller.newBar(top, kind)
            if (kind === "custom") {
                chooseApps([], [], function (lists) {
                    if (!isAbsent(lists))
                        controller.addBar(controller.withLists(bar, lists.packages, lists.right))
                })
            } else {
                autoSettings(bar, function (saved) {
                    if (!isAbsent(saved))
                        controller.addBar(saved)
                })
            }
        })
    }

    function editBar(barId) {
        const bar = controller.barMap(barId)
        if (!bar.id)
            return
        pickKind(bar.kind, function (kind) {
            if (isAbsent(kind))
                return
            if (kind === "custom") {
                // The automatic fields stay in the record, and the lists are offered again.
                chooseApps(bar.packages || [], bar.right || [], function (lists) {
                    if (!isAbsent(lists))
                        controller.putBar(controller.withLists(bar, lists.packages, lists.right))
                })
            } else {
                autoSettings(controller.withKind(bar, kind), function (saved) {
                    if (!isAbsent(saved))
                        controller.putBar(saved)
                })
            }
        })
    }

    Component {
        id: editorComponent
        BarAppsPage {}
    }
    // The kit's popups build these through a Loader, which on this Qt refuses components bound
    // to their file; so they reach the flows' state through its id, unchecked by the linter.
    // qmllint disable unqualified
    Component {
        id: autoComponent
        AutoSettingsDialog {
            controller: flows.controller
            startBar: flows.autoBar
            screenWidth: flows.screenWidth
            picker: flows
        }
    }
    Component {
        id: pickComponent
        PickOneAppSheet {
            controller: flows.controller
            title: flows.pickTitle
        }
    }
    // qmllint enable unqualified
}
