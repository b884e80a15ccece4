#pragma once

// The colour scheme of the app as QML sees it: ColorScheme.dark(seed) gives the dark,
// tonal-spot, standard-contrast roles of a seed colour as a map of role name -> color.

#include "material_color.h"

#include <QColor>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace velto {

// Role name -> QColor for a seed; the map the Theme singleton reads.
QVariantMap colorSchemeRoles(color::Argb seed,
                             color::Brightness brightness = color::Brightness::Dark);

class ColorScheme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The accent colour that seeds the app's scheme.
    Q_PROPERTY(QColor seed READ seed CONSTANT)
    // The app's scheme: the dark roles of the seed.
    Q_PROPERTY(QVariantMap roles READ roles CONSTANT)

public:
    using QObject::QObject;

    static constexpr color::Argb appSeed = 0xFFD81B60;

    QColor seed() const { return QColor::fromRgba(appSeed); }
    QVariantMap roles() const;

    Q_INVOKABLE QVariantMap dark(const QColor &seed) const;
    Q_INVOKABLE QVariantMap light(const QColor &seed) const;
};

} // namespace velto
