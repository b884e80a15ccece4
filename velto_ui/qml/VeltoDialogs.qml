pragma Singleton
import QtQuick
import Velto.Ui.Native

// The ways the application asks the user something. Each opens a modal popup over the window
// of `context` and answers through `callback` (and through the returned DialogRequest, which
// C++ callers await) once it closes: with the value it closed with, or undefined when it was
// dismissed (false for veltoConfirm).
//
//     VeltoDialogs.veltoConfirm(item, { confirm: "Pin", title: "Pin section?", message: "..." },
//                               function (ok) { if (ok) ... })
//
// Content inside a popup closes it with a value through VeltoDialogs.pop(item, value).
QtObject {
    id: dialogs

    readonly property Component requestComponent: Component { DialogRequest {} }
    readonly property Component dialogComponent: Component { VeltoDialogPopup {} }
    readonly property Component sheetComponent: Component { VeltoSheetPopup {} }
    readonly property Component menuSheetComponent: Component { VeltoMenuSheet {} }

    // options: title, content, actions (list of { text, kind, value }), builder (Component).
    function veltoDialog(context, options, callback) {
        const o = options || {}
        return open(dialogComponent, context, {
            title: o.title || "",
            content: o.content || "",
            actions: o.actions || [],
            builder: o.builder || null
        }, callback, undefined)
    }

    // options: confirm (label), title, message, cancel (label, "Cancel" when not given).
    function veltoConfirm(context, options, callback) {
        const o = options || {}
        return open(dialogComponent, context, {
            title: o.title || "",
            content: o.message || "",
            actions: [
                { text: o.cancel || "Cancel", kind: "text", value: false },
                { text: o.confirm || "OK", kind: "filled", value: true }
            ]
        }, callback, false)
    }

    // builder: a Component making the content. Unless scrollable, the content is wrapped in a
    // ScrollingSheet; a scrollable content must scroll and cap its height by itself.
    function veltoSheet(context, builder, scrollable, callback) {
        return open(sheetComponent, context, { builder: builder, scrollable: !!scrollable },
                    callback, undefined)
    }

    // items: list of { icon, color, label, value, trailing, trailingColor }.
    function showVeltoMenuSheet(context, items, title, subtitle, callback) {
        return open(sheetComponent, context, {
            builder: menuSheetComponent,
            builderProperties: { items: items || [], title: title || "", subtitle: subtitle || "" },
            scrollable: true
        }, callback, undefined)
    }

    // Closes the popup that holds `item` with `value`; false when item is in no popup.
    function pop(item, value) {
        for (let it = item; it; it = it.parent) {
            if (it.veltoPopup !== undefined && it.veltoPopup !== null) {
                it.veltoPopup.closeWith(value)
                return true
            }
        }
        return false
    }

    function open(component, context, properties, callback, dismissedValue) {
        const request = requestComponent.createObject(null, { dismissedValue: dismissedValue })
        if (typeof callback === "function")
            request.finished.connect(callback)
        const root = OverlayHost.rootOf(context)
        if (!root) {
            request.finish(undefined)
            return request
        }
        properties.request = request
        properties.parent = root
        // The keyboard goes back where it was when the popup closes, unless the answer moved it
        // on: a keyboard user is never left with the focus nowhere.
        const focusBefore = root.Window.activeFocusItem
        const popup = component.createObject(root, properties)
        request.popup = popup
        popup.closed.connect(function () {
            request.finish(popup.result)
            popup.destroy()
            const now = root.Window.activeFocusItem
            const lost = !now || now === root.Window.contentItem
            if (lost && focusBefore && focusBefore.visible && focusBefore.enabled)
                focusBefore.forceActiveFocus(Qt.PopupFocusReason)
        })
        popup.open()
        return request
    }
}
