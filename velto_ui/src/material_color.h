#pragma once

// Colour science of the app's theme: the CAM16-based HCT colour space (hue, chroma, tone),
// tonal palettes, and the derivation of a dark or light scheme of named colour roles from
// one seed colour (variant "tonal spot"). The arithmetic follows the published reference
// algorithm step by step, in double precision, so that the roles match it bit for bit.

#include <array>
#include <cstdint>
#include <string_view>

namespace velto::color {

using Argb = std::uint32_t;

// A colour in HCT: CAM16 hue and chroma, and L* tone, together with the sRGB colour they name.
struct Hct {
    double hue = 0;
    double chroma = 0;
    double tone = 0;
    Argb argb = 0xFF000000;

    static Hct fromArgb(Argb argb);
    // The sRGB colour closest to the request: hue and tone kept, chroma reduced to what fits.
    static Hct from(double hue, double chroma, double tone);
};

// L* of an sRGB colour.
double lstarFromArgb(Argb argb);
// The sRGB colour for HCT coordinates (the solver behind Hct::from).
Argb solveToArgb(double hue, double chroma, double lstar);
// WCAG contrast ratio of two tones.
double contrastRatioOfTones(double toneA, double toneB);

// All tones of one hue at one chroma.
class TonalPalette {
public:
    TonalPalette() = default;
    TonalPalette(double hue, double chroma) : m_hue(hue), m_chroma(chroma) { }
    Argb tone(double tone) const;
    double hue() const { return m_hue; }
    double chroma() const { return m_chroma; }

private:
    double m_hue = 0;
    double m_chroma = 0;
};

// The colour roles of a scheme, in the order of roleNames().
enum class Role : int {
    Primary,
    OnPrimary,
    PrimaryContainer,
    OnPrimaryContainer,
    Secondary,
    OnSecondary,
    SecondaryContainer,
    OnSecondaryContainer,
    Tertiary,
    OnTertiary,
    TertiaryContainer,
    OnTertiaryContainer,
    Error,
    OnError,
    ErrorContainer,
    OnErrorContainer,
    Background,
    OnBackground,
    Surface,
    OnSurface,
    SurfaceVariant,
    OnSurfaceVariant,
    SurfaceDim,
    SurfaceBright,
    SurfaceContainerLowest,
    SurfaceContainerLow,
    SurfaceContainer,
    SurfaceContainerHigh,
    SurfaceContainerHighest,
    Outline,
    OutlineVariant,
    InverseSurface,
    InverseOnSurface,
    InversePrimary,
    Scrim,
    Shadow,
    SurfaceTint,
    Count
};

inline constexpr int roleCount = static_cast<int>(Role::Count);

// The lower-camel-case name of each role ("surfaceContainerLow"), indexed by Role.
const std::array<std::string_view, roleCount> &roleNames();

enum class Brightness { Dark, Light };

// A scheme derived from a seed by the tonal-spot variant. contrastLevel runs from -1 (reduced)
// through 0 (standard) to 1 (high).
class TonalSpotScheme {
public:
    TonalSpotScheme(Argb seed, Brightness brightness, double contrastLevel = 0.0);

    Argb argb(Role role) const;
    double tone(Role role) const;
    std::array<Argb, roleCount> allRoles() const;

    bool isDark() const { return m_dark; }
    double contrastLevel() const { return m_contrast; }
    const TonalPalette &primaryPalette() const { return m_primary; }
    const TonalPalette &secondaryPalette() const { return m_secondary; }
    const TonalPalette &tertiaryPalette() const { return m_tertiary; }
    const TonalPalette &neutralPalette() const { return m_neutral; }
    const TonalPalette &neutralVariantPalette() const { return m_neutralVariant; }
    const TonalPalette &errorPalette() const { return m_error; }

private:
    const TonalPalette &paletteOf(Role role) const;

    bool m_dark;
    double m_contrast;
    TonalPalette m_primary;
    TonalPalette m_secondary;
    TonalPalette m_tertiary;
    TonalPalette m_neutral;
    TonalPalette m_neutralVariant;
    TonalPalette m_error;
};

} // namespace velto::color
