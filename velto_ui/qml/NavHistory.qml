pragma Singleton
import QtQuick
import QtQuick.Controls

// The one application-wide navigator: the pages pushed over the home page, each of which ends
// with a result.
//
// The root application object hands its StackView over once, at start:
//     Component.onCompleted: NavHistory.navigatorKey = stack
// Pushing a page and waiting for its result:
//     NavHistory.push(pickerPage, { title: "Apps" }).then(result => { ... })
//     // or: NavHistory.push(pickerPage, {}, function (result) { ... })
// The page closes itself with a result:
//     NavHistory.pop(value)
// Snack-bar messages: NavHistory.showSnackBar("Home screen refreshed"), NavHistory.hideSnackBar().
// A page that leaves any other way (system back, NavHistory.pop() without a value, the stack
// being cleared under it) yields undefined, which callers treat as "dismissed".
QtObject {
    id: history

    readonly property string debugLabel: "velto app"

    // The root navigator. Only the root application object sets it.
    property StackView navigatorKey: null

    // The window's snack bar host (a VeltoSnackBar), set by the root application object.
    property var snackBar: null

    // Shows a snack-bar message (4 seconds unless told otherwise); nothing without a host.
    function showSnackBar(message, durationMs) {
        if (snackBar)
            snackBar.show(message, durationMs)
    }

    function hideSnackBar() {
        if (snackBar)
            snackBar.hideCurrent()
    }

    // One entry per page pushed through push(): the depth the page sits at, the result it will
    // return and the resolver of its promise.
    property var _pending: []

    property Connections _watch: Connections {
        target: history.navigatorKey
        function onDepthChanged() { history._settle() }
    }

    function push(component, properties, onResult) {
        if (!navigatorKey) {
            console.warn("NavHistory: push before the navigator was set")
            if (onResult)
                onResult(undefined)
            return Promise.resolve(undefined)
        }
        let resolveResult
        const promise = new Promise(resolve => { resolveResult = resolve })
        const entry = { depth: navigatorKey.depth + 1, result: undefined,
                        resolve: resolveResult, callback: onResult }
        _pending = _pending.concat([entry])
        navigatorKey.push(component, properties || {})
        return promise
    }

    // Closes the top page with a result (undefined when none is given).
    function pop(result) {
        if (!navigatorKey || navigatorKey.depth <= 1)
            return
        const top = _pending.length > 0 ? _pending[_pending.length - 1] : null
        if (top && top.depth === navigatorKey.depth)
            top.result = result
        navigatorKey.pop()
    }

    function canPop() {
        return navigatorKey !== null && navigatorKey.depth > 1
    }

    // Resolves every page that is no longer on the stack, topmost first.
    function _settle() {
        const depth = navigatorKey ? navigatorKey.depth : 0
        const gone = _pending.filter(e => e.depth > depth).reverse()
        if (gone.length === 0)
            return
        _pending = _pending.filter(e => e.depth <= depth)
        for (const e of gone) {
            e.resolve(e.result)
            if (e.callback)
                e.callback(e.result)
        }
    }
}
