pragma Singleton
import QtQuick
import Velto.Ui.Native

// The installed look of the application: the dark scheme derived from the accent, the page
// background, text sizes, the icon font and every component setting (Theme.theme.*, built by
// AppTheme.themed). Colour roles carry the names of the scheme's roles.
//
// Icons: use the icon font with the glyph's codepoint, e.g.
//     Text { font.family: Theme.iconFont; text: Theme.glyph("push_pin") }
// glyph() knows the names the app uses (IconGlyphs' table) and returns the codepoint character;
// an unknown name is returned as it is, which the font still draws through its ligature table.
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
        source: IconGlyphs.fontSource
    }
    readonly property string iconFont: iconFontLoader.status === FontLoader.Ready
                                       ? iconFontLoader.name : IconGlyphs.family

    // The same colour at an opacity from 0 to 1.
    function withAlpha(c, a) {
        return AppTheme.withAlpha(c, a)
    }

    function glyph(name) {
        return IconGlyphs.glyph(name)
    }
}
