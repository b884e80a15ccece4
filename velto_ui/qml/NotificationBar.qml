pragma Singleton
import QtQuick
import Velto.Ui.Native

// One banner at a time across the top of the window, above everything else.
//     NotificationBar.show(item, "Edits cancelled.")
//     NotificationBar.show(item, text, { sticky: true, onDismissed: function () { ... } })
//     NotificationBar.show(item, text, { action: "Undo", onAction: function () { ... } })
// Showing the text already on screen leaves that banner alone; another text replaces it.
QtObject {
    readonly property Component bannerComponent: Component { OverlayBanner {} }

    function show(context, text, options) {
        const root = OverlayHost.rootOf(context)
        if (!root)
            return
        if (NotificationBarModel.isShowing(text))
            return
        const o = options || {}
        const banner = bannerComponent.createObject(root, {
            parent: root,
            text: text,
            sticky: !!o.sticky,
            dismissed: typeof o.onDismissed === "function" ? o.onDismissed : null,
            actionText: typeof o.onAction === "function" && o.action ? o.action : "",
            acted: typeof o.onAction === "function" ? o.onAction : null,
            backgroundColor: Theme.inverseSurface,
            foregroundColor: Theme.scheme.inverseOnSurface
        })
        NotificationBarModel.take(banner, text)
        banner.open()
    }

    function timeFor(text) {
        return NotificationBarModel.timeFor(text)
    }
}
