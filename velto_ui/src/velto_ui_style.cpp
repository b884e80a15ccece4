#include "velto_ui_style.h"

#include <QQuickStyle>

void veltoUiInstallStyle()
{
    // Theme, accent and colours come from the settings file in the resources; nothing goes
    // through the environment, which every app started from the home screen would inherit.
    QQuickStyle::setStyle(QStringLiteral("Material"));
}
