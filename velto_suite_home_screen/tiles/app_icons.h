#pragma once

#include "tiles/app_icon_source.h"
#include "tiles/icon_prefetch.h"

#include <QAbstractItemModel>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QQuickImageProvider>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class AppIconProvider;
class QJSEngine;
class QQmlEngine;
class QScreen;

// The pictures of apps. An app's icon file is read off the UI thread, at the size it is drawn,
// by an image provider that answers an unreadable or missing file with the generic apps glyph.
// So an icon view is a plain image with nothing to run per view: All Apps draws one per cell,
// and a rule of its own in each (following its status to put a glyph in) cost every cell a good
// part of its build time and memory.
//     Image { source: app.iconUrl; sourceSize: ... * AppIcons.pixelRatio }
class AppIcons : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Device pixels per point of the densest screen: icons are decoded at their drawn size times
    // this. One value for every icon, where each icon asking its own screen would cost every
    // cell an attached object; on mixed screens an icon is then at worst sharper than needed.
    Q_PROPERTY(qreal pixelRatio READ pixelRatio NOTIFY pixelRatioChanged)
    // The source of the generic glyph, for an entry that has no app.
    Q_PROPERTY(QUrl generic READ generic CONSTANT)

public:
    // Registers the provider with the engine that first asks for this singleton (the engine
    // makes the singleton with this, having no other constructor to use).
    static AppIcons *create(QQmlEngine *qml, QJSEngine *js);

    // The source of the picture of the icon file `file`; of the generic glyph without one.
    Q_INVOKABLE QUrl source(const QString &file) const { return AppIconSource::of(file); }
    QUrl generic() const { return AppIconSource::of({}); }
    qreal pixelRatio() const { return m_pixelRatio; }

    // While the first screen is held: the icons of the first `rows` rows of `model` (its
    // "iconUrl" role), decoded ahead of the tiles that will show them (IconPrefetch), now or
    // as soon as the model has rows. The prefetch ends with the hold.
    Q_INVOKABLE void prefetch(QAbstractItemModel *model, int rows);

    // The picture of `file` fitted into `requested` (its own size when that is empty), or
    // else the generic glyph in a square of the requested size.
    static QImage read(const QString &file, const QSize &requested);
    // The picture of `file` at its own size; null when it cannot be read.
    static QImage decode(const QString &file);
    // A decoded picture fitted into `requested` as `read` fits it.
    static QImage fitted(const QImage &picture, const QSize &requested);
    static QImage genericGlyph(int pixels);

signals:
    void pixelRatioChanged();

private:
    AppIcons();
    void followScreen(QScreen *screen);
    void updatePixelRatio();

    qreal m_pixelRatio = 1;
    QPointer<AppIconProvider> m_provider;
    QMetaObject::Connection m_rowsArrived;
};

// Answers the sources above (AppIconSource), from the prefetch where it has the picture.
class AppIconProvider : public QQuickImageProvider {
public:
    AppIconProvider();
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
    IconPrefetch &prefetch() { return m_prefetch; }

private:
    IconPrefetch m_prefetch;
};
