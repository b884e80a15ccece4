pragma Singleton
import QtQuick

// Builds the application's look from a colour scheme. A scheme is a map of role name -> color
// as given by ColorScheme.dark(seed) (see color_scheme.h); every component setting that depends
// on a role is resolved here, with the fallbacks for roles a scheme may lack, so that styled
// controls read finished values from Theme.theme and never repeat a fallback rule.
//
//   themed(scheme)      -> { colors, page, titleBar, field, searchBar, filledButton,
//                            outlinedButton, textButton, elevatedButton, switchControl, checkBox,
//                            chip, popupMenu, bottomSheet, snackBar, listTile, toolTip,
//                            scrollBar, dialog }
//   fieldTheme(scheme)  -> the text-field decoration, including border(state)
//   fieldBorder()       -> { radius: 16 } the outline shape of text fields
QtObject {
    id: root

    // The one accent of active states and the page background; neither comes from the scheme.
    readonly property color accent: "#D81B60"
    readonly property color pageBackground: "#12061C"

    // The keyboard focus ring: white reads on the page, on the accent and on every container
    // of the dark scheme; it stands a small gap outside the control's edge.
    readonly property color focusRingColor: "#FFFFFF"
    readonly property int focusRingWidth: 2
    readonly property int focusRingGap: 2

    // Type scale in logical pixels (the Material 3 sizes).
    readonly property int titleLargeSize: 22
    readonly property int titleMediumSize: 16
    readonly property int titleSmallSize: 14
    readonly property int bodyLargeSize: 16
    readonly property int bodyMediumSize: 14
    readonly property int bodySmallSize: 12
    readonly property int labelLargeSize: 14
    readonly property int labelMediumSize: 12
    readonly property int headlineSmallSize: 24
    readonly property int displaySmallSize: 36

    function role(scheme, name, fallback) {
        const value = scheme ? scheme[name] : undefined
        return value !== undefined ? value : fallback
    }

    function withAlpha(c, a) {
        const col = Qt.color(c)
        return Qt.rgba(col.r, col.g, col.b, a)
    }

    function fieldBorder() {
        return { radius: 16 }
    }

    function fieldTheme(scheme) {
        const surface = role(scheme, "surface", "#000000")
        const onSurface = role(scheme, "onSurface", "#FFFFFF")
        const outlineVariant = role(scheme, "outlineVariant", role(scheme, "onBackground", onSurface))
        const primary = role(scheme, "primary", accent)
        const error = role(scheme, "error", "#FFB4AB")
        const shape = fieldBorder()
        return {
            filled: true,
            fillColor: role(scheme, "surfaceContainerLow", surface),
            radius: shape.radius,
            leftPadding: 16, rightPadding: 16, topPadding: 12, bottomPadding: 12,
            floatingLabelColor: primary,
            hintColor: withAlpha(role(scheme, "onSurfaceVariant", onSurface), 0.7),
            // The state order matters: a disabled field never looks in error, and an error wins
            // over focus but keeps the focused width.
            border: function (enabled, hasError, focused) {
                if (!enabled)
                    return { color: withAlpha(outlineVariant, 0.5), width: 1 }
                if (hasError)
                    return { color: error, width: focused ? 1.6 : 1 }
                if (focused)
                    return { color: primary, width: 1.6 }
                return { color: outlineVariant, width: 1 }
            }
        }
    }

    function themed(scheme) {
        const surface = role(scheme, "surface", "#000000")
        const onSurface = role(scheme, "onSurface", "#FFFFFF")
        const outlineVariant = role(scheme, "outlineVariant", role(scheme, "onBackground", onSurface))
        const containerLow = role(scheme, "surfaceContainerLow", surface)
        return {
            colors: scheme,
            page: { background: pageBackground },
            titleBar: { background: surface, elevation: 0, titleColor: onSurface,
                        titleSize: titleLargeSize, titleWeight: Font.DemiBold,
                        alignStart: true },
            field: fieldTheme(scheme),
            searchBar: { height: 44, radius: 24, horizontalPadding: 12, background: containerLow,
                         borderColor: outlineVariant, borderWidth: 1, elevation: 0 },
            filledButton: { height: 52, fullWidth: true, stadium: true,
                            fontSize: titleMediumSize, fontWeight: Font.DemiBold,
                            background: role(scheme, "primary", accent),
                            foreground: role(scheme, "onPrimary", "#000000") },
            outlinedButton: { height: 52, fullWidth: true, stadium: true,
                              borderColor: outlineVariant, borderWidth: 1,
                              foreground: role(scheme, "primary", accent) },
            textButton: { stadium: true, foreground: role(scheme, "primary", accent) },
            elevatedButton: { elevation: 0, background: containerLow,
                              foreground: role(scheme, "primary", accent) },
            switchControl: { checkIconSize: 16 },
            checkBox: { radius: 6 },
            chip: { stadium: true, borderColor: outlineVariant, borderWidth: 1 },
            popupMenu: { background: containerLow, radius: 16, elevation: 6 },
            bottomSheet: { background: containerLow, topRadius: 24, bottomRadius: 0,
                           dragHandle: false },
            snackBar: { floating: true, radius: 16, durationMs: 4000,
                        background: role(scheme, "inverseSurface", onSurface),
                        foreground: role(scheme, "inverseOnSurface", surface) },
            listTile: { leftPadding: 4, rightPadding: 4, topPadding: 0, bottomPadding: 0 },
            toolTip: { background: role(scheme, "inverseSurface", onSurface), radius: 16,
                       shadowColor: Qt.rgba(0, 0, 0, 0.25), shadowBlur: 8,
                       textColor: role(scheme, "inverseOnSurface", surface),
                       fontSize: titleMediumSize, fontWeight: Font.Bold,
                       above: true, verticalOffset: 56, delayMs: 300 },
            scrollBar: { alwaysVisible: true, thickness: 4, radius: 2,
                         thumbColor: withAlpha(onSurface, 0.45),
                         trackColor: withAlpha(onSurface, 0.06),
                         mainAxisMargin: 2, crossAxisMargin: 0, interactive: true },
            dialog: { radius: 24, background: role(scheme, "surfaceContainerHigh", surface) }
        }
    }
}
