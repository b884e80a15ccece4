/*
 * Turns the host's answer into optional package names, then builds two custom bars by running
 * ordered candidate lists, with those names mixed in, through the installed set. A candidate that
 * is absent, not installed or already taken is passed over, so a bar can come out empty but is
 * still returned.
 */
#include "bars/default_bars.h"

#include <velto/engine/encodable_value.h>

DefaultBars::HostApps DefaultBars::fromHostAnswer(const velto::engine::EncodableValue &answer)
{
    using velto::engine::EncodableMap;
    using velto::engine::EncodableValue;
    const auto *map = answer.getIf<EncodableMap>();
    // With no map, all four lookups give none; a member that is not a text gives none as well.
    const auto text = [map](const char *name) -> std::optional<QString> {
        if (!map)
            return std::nullopt;
        const auto it = map->find(EncodableValue(name));
        if (it == map->end())
            return std::nullopt;
        const auto *value = it->second.getIf<std::string>();
        return value ? std::optional(QString::fromStdString(*value)) : std::nullopt;
    };
    return {text("phone"), text("sms"), text("camera"), text("browser")};
}

QList<QuickBar> DefaultBars::make(const QSet<QString> &installed, const HostApps &apps,
                                  const QString &stamp)
{
    // Candidate order is bar order. If the default browser is com.android.chrome, it is taken as
    // the first candidate and the fixed second one is dropped as a repeat. The check covers one
    // call, so the two bars do not exclude each other's apps.
    const auto pick = [&installed](const QList<std::optional<QString>> &candidates) {
        QStringList packages;
        for (const auto &candidate : candidates) {
            if (candidate && installed.contains(*candidate) && !packages.contains(*candidate))
                packages.append(*candidate);
        }
        return packages;
    };
    QuickBar top;
    top.id = stamp + u't';
    top.top = true;
    top.kind = BarKind::Custom;
    // A desktop's default browser stands first, where a phone's browser would.
    top.packages = pick(
            {apps.browser, QStringLiteral("com.android.chrome"),
             QStringLiteral("com.facebook.katana"), QStringLiteral("com.google.android.youtube"),
             QStringLiteral("com.android.vending"), QStringLiteral("com.google.android.apps.maps"),
             QStringLiteral("com.google.android.apps.photos")});
    QuickBar bottom;
    bottom.id = stamp + u'b';
    bottom.top = false;
    bottom.kind = BarKind::Custom;
    bottom.packages
            = pick({QStringLiteral("com.facebook.orca"), QStringLiteral("com.whatsapp"),
                    apps.camera, QStringLiteral("com.google.android.gm"), apps.phone, apps.sms});
    return {top, bottom};
}
