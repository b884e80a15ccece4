pragma Singleton
import QtQuick
import Velto.Ui.Native

// The installed look of the application: the dark scheme derived from the accent, the page
// background, text sizes, the icon font and every component setting (Theme.theme.*, built by
// AppTheme.themed). Colour roles carry the names of the scheme's roles.
//
// Icons: use the icon font with the glyph's codepoint, e.g.
//     Text { font.family: Theme.iconFont; text: Theme.glyph("push_pin") }
// glyph() knows the names the app uses and returns the codepoint character; an unknown name is
// returned as it is, which the font still draws through its ligature table. Prefer glyph():
// a ligature name is laid out as text first and measures wrong until the font has loaded.
QtObject {
    id: theme

    readonly property color accent: AppTheme.accent
    readonly property color background: AppTheme.pageBackground

    // Role name -> color: the dark, tonal-spot scheme of the accent, derived in C++.
    readonly property var scheme: ColorScheme.roles
    readonly property var theme: AppTheme.themed(scheme)

    readonly property color primary: scheme.primary
    property color onPrimary
    readonly property color primaryContainer: scheme.primaryContainer
    property color onPrimaryContainer
    readonly property color secondary: scheme.secondary
    property color onSecondary
    readonly property color secondaryContainer: scheme.secondaryContainer
    property color onSecondaryContainer
    readonly property color tertiary: scheme.tertiary
    property color onTertiary
    readonly property color tertiaryContainer: scheme.tertiaryContainer
    property color onTertiaryContainer
    readonly property color error: scheme.error
    property color onError
    readonly property color errorContainer: scheme.errorContainer
    property color onErrorContainer
    readonly property color surface: scheme.surface
    property color onSurface
    readonly property color surfaceVariant: scheme.surfaceVariant
    property color onSurfaceVariant
    readonly property color surfaceDim: scheme.surfaceDim
    readonly property color surfaceBright: scheme.surfaceBright
    readonly property color surfaceContainerLowest: scheme.surfaceContainerLowest
    readonly property color surfaceContainerLow: scheme.surfaceContainerLow
    readonly property color surfaceContainer: scheme.surfaceContainer
    readonly property color surfaceContainerHigh: scheme.surfaceContainerHigh
    readonly property color surfaceContainerHighest: scheme.surfaceContainerHighest
    readonly property color outline: scheme.outline
    readonly property color outlineVariant: scheme.outlineVariant
    readonly property color inverseSurface: scheme.inverseSurface
    property color onInverseSurface
    readonly property color inversePrimary: scheme.inversePrimary
    readonly property color scrim: scheme.scrim
    readonly property color shadow: scheme.shadow

    // A declaration "property color onX: value" would read as a handler of a signal "x", so the
    // on-colours are set here once; the scheme never changes while the program runs.
    Component.onCompleted: {
        onPrimary = scheme.onPrimary
        onPrimaryContainer = scheme.onPrimaryContainer
        onSecondary = scheme.onSecondary
        onSecondaryContainer = scheme.onSecondaryContainer
        onTertiary = scheme.onTertiary
        onTertiaryContainer = scheme.onTertiaryContainer
        onError = scheme.onError
        onErrorContainer = scheme.onErrorContainer
        onSurface = scheme.onSurface
        onSurfaceVariant = scheme.onSurfaceVariant
        onInverseSurface = scheme.inverseOnSurface
    }

    // The ring around the control that has the keyboard focus: a colour that stands out from
    // every fill of the dark scheme, drawn outside the control so it never covers its content.
    readonly property color focusRingColor: AppTheme.focusRingColor
    readonly property int focusRingWidth: AppTheme.focusRingWidth
    readonly property int focusRingGap: AppTheme.focusRingGap

    // Type scale in logical pixels (the Material 3 sizes).
    readonly property int titleLargeSize: AppTheme.titleLargeSize
    readonly property int titleMediumSize: AppTheme.titleMediumSize
    readonly property int titleSmallSize: AppTheme.titleSmallSize
    readonly property int bodyLargeSize: AppTheme.bodyLargeSize
    readonly property int bodyMediumSize: AppTheme.bodyMediumSize
    readonly property int bodySmallSize: AppTheme.bodySmallSize
    readonly property int labelLargeSize: AppTheme.labelLargeSize
    readonly property int labelMediumSize: AppTheme.labelMediumSize
    readonly property int headlineSmallSize: AppTheme.headlineSmallSize
    readonly property int displaySmallSize: AppTheme.displaySmallSize

    // Medium title at weight 700: the shared emphasised text style (VeltoText.title).
    readonly property font titleFont: Qt.font({ pixelSize: titleMediumSize, weight: Font.Bold })

    readonly property FontLoader iconFontLoader: FontLoader {
        source: "qrc:/velto_ui/fonts/MaterialIcons-Regular.ttf"
    }
    readonly property string iconFont: iconFontLoader.status === FontLoader.Ready
                                       ? iconFontLoader.name : "Material Icons"

    readonly property var glyphs: ({
        flashlight_on: "\uf00b", flashlight_off: "\uf00a", push_pin: "\uf10d",
        wifi: "\ue63e", wifi_off: "\ue648", bluetooth: "\ue1a7", bluetooth_disabled: "\ue1a9",
        airplanemode_active: "\ue195", airplanemode_inactive: "\ue194", android: "\ue859",
        edit: "\ue3c9", settings: "\ue8b8", refresh: "\ue5d5", search: "\ue8b6",
        close: "\ue5cd", clear: "\ue14c", "delete": "\ue872", add: "\ue145", remove: "\ue15b",
        check: "\ue5ca", drag_handle: "\ue25d", apps: "\ue5c3", sort: "\ue164",
        sort_by_alpha: "\ue053", visibility: "\ue8f4", visibility_off: "\ue8f5",
        info: "\ue88e", arrow_back: "\ue5c4", more_vert: "\ue5d4", language: "\ue894",
        "public": "\ue80b", history: "\ue889", widgets: "\ue1bd", notifications: "\ue7f4",
        schedule: "\ue8b5", expand_more: "\ue5cf", expand_less: "\ue5ce",
        chevron_right: "\ue5cc", keyboard_arrow_down: "\ue313", restore: "\ue8b3"
    })

    // The same colour at an opacity from 0 to 1.
    function withAlpha(c, a) {
        return AppTheme.withAlpha(c, a)
    }

    function glyph(name) {
        const g = glyphs[name]
        return g !== undefined ? g : name
    }
}
