/*
 * Turns a seed colour into a map from role name to QColor, for the app's fixed seed or for one
 * passed in from QML.
 */
#include "color_scheme.h"

namespace velto {

QVariantMap colorSchemeRoles(color::Argb seed, color::Brightness brightness)
{
    const color::TonalSpotScheme scheme(seed, brightness);
    const auto values = scheme.allRoles();
    const auto &names = color::roleNames();
    QVariantMap map;
    for (int i = 0; i < color::roleCount; ++i) {
        // Names and values are matched by index, so both lists must keep the same order.
        const auto name = names[std::size_t(i)];
        map.insert(QString::fromLatin1(name.data(), qsizetype(name.size())),
                   QColor::fromRgba(values[std::size_t(i)]));
    }
    return map;
}

QVariantMap ColorScheme::roles() const
{
    // Derived once: every binding to the theme reads this map.
    static const QVariantMap appRoles = colorSchemeRoles(appSeed);
    return appRoles;
}

QVariantMap ColorScheme::dark(const QColor &seed) const
{
    // Forces full opacity: a seed of 0x80336699 becomes 0xFF336699, so its alpha plays no part.
    return colorSchemeRoles(seed.rgba() | 0xFF000000u, color::Brightness::Dark);
}

QVariantMap ColorScheme::light(const QColor &seed) const
{
    return colorSchemeRoles(seed.rgba() | 0xFF000000u, color::Brightness::Light);
}

} // namespace velto
