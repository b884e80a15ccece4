#include "velto_ui_style.h"

#include "color_scheme.h"

#include <QQuickStyle>

namespace {

void setDefault(const char *name, const QByteArray &value)
{
    if (!qEnvironmentVariableIsSet(name))
        qputenv(name, value);
}

QByteArray colorName(velto::color::Argb argb)
{
    return QColor::fromRgba(argb).name(QColor::HexRgb).toLatin1();
}

} // namespace

void veltoUiInstallStyle()
{
    using velto::color::Role;
    // The settings file carries the fixed part (style, dark, accent, page background); the
    // colours that follow the derived scheme go through the environment, read at the same time.
    setDefault("QT_QUICK_CONTROLS_CONF", ":/velto_ui/qtquickcontrols2.conf");
    const velto::color::TonalSpotScheme scheme(velto::ColorScheme::appSeed,
                                               velto::color::Brightness::Dark);
    setDefault("QT_QUICK_CONTROLS_MATERIAL_THEME", "Dark");
    setDefault("QT_QUICK_CONTROLS_MATERIAL_ACCENT", colorName(velto::ColorScheme::appSeed));
    setDefault("QT_QUICK_CONTROLS_MATERIAL_BACKGROUND", "#12061c");
    setDefault("QT_QUICK_CONTROLS_MATERIAL_PRIMARY", colorName(scheme.argb(Role::Surface)));
    setDefault("QT_QUICK_CONTROLS_MATERIAL_FOREGROUND", colorName(scheme.argb(Role::OnSurface)));
    QQuickStyle::setStyle(QStringLiteral("Material"));
}
