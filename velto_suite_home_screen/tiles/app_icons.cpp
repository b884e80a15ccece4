#include "tiles/app_icons.h"

#include "tiles/app_icon_source.h"

#include <icon_glyphs.h>

#include <QFont>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QQmlEngine>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {
// The icons' drawn size where none is asked for.
constexpr int kDefaultPixels = 64;
// The generic glyph: "apps" of the kit's icon font, 70% of the square, white at 70%.
constexpr qreal kGlyphShare = 0.7;
} // namespace

AppIcons::AppIcons()
{
    if (!qGuiApp)
        return;
    for (QScreen *screen : QGuiApplication::screens())
        followScreen(screen);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen *screen) {
        followScreen(screen);
        updatePixelRatio();
    });
    // Queued: the screen is still listed while it is being removed.
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &AppIcons::updatePixelRatio,
            Qt::QueuedConnection);
    updatePixelRatio();
}

AppIcons *AppIcons::create(QQmlEngine *qml, QJSEngine *)
{
    if (qml && !qml->imageProvider(AppIconSource::provider()))
        qml->addImageProvider(AppIconSource::provider(), new AppIconProvider);
    return new AppIcons;
}

// A screen's ratio follows its logical density (the desktop's scale setting).
void AppIcons::followScreen(QScreen *screen)
{
    connect(screen, &QScreen::logicalDotsPerInchChanged, this, &AppIcons::updatePixelRatio);
}

void AppIcons::updatePixelRatio()
{
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1;
    if (qFuzzyCompare(ratio, m_pixelRatio))
        return;
    m_pixelRatio = ratio;
    emit pixelRatioChanged();
}

namespace {
// Decoded at the size asked for (fitted as the image that draws it fits it); null where the
// file cannot be read as `format`, or, with no format, as any format Qt reads.
QImage readAs(const QString &file, const QSize &requested, const QByteArray &format)
{
    QImageReader reader(file, format);
    // Left to detect the format, the reader first loads every image-format plugin installed
    // (each with its libraries) to ask whether it reads the file's format.
    reader.setAutoDetectImageFormat(format.isEmpty());
    reader.setAutoTransform(true);
    const QSize own = reader.size();
    if (!own.isValid() || own.isEmpty())
        return {};
    if (requested.isValid() && !requested.isEmpty())
        reader.setScaledSize(own.scaled(requested, Qt::KeepAspectRatio));
    return reader.read();
}
} // namespace

QImage AppIcons::read(const QString &file, const QSize &requested)
{
    const int side = std::max(requested.width(), requested.height());
    if (!file.isEmpty()) {
        // The apps plugin's icon files are PNG, which Qt reads without a plugin; a file that is
        // something else after all is read as whatever it is.
        QImage image = readAs(file, requested, QByteArrayLiteral("png"));
        if (image.isNull())
            image = readAs(file, requested, {});
        if (!image.isNull())
            return image;
    }
    return genericGlyph(side > 0 ? side : kDefaultPixels);
}

QImage AppIcons::genericGlyph(int pixels)
{
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QFont font(velto::IconGlyphs::family());
    font.setPixelSize(std::max(8, int(std::lround(pixels * kGlyphShare))));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(QColor::fromRgbF(1, 1, 1, 0.7F));
    painter.drawText(QRectF(0, 0, pixels, pixels), Qt::AlignCenter,
                     velto::IconGlyphs::glyphOf(QStringLiteral("apps")));
    return image;
}

// Off the UI thread where the image asks for it (asynchronous: true), as a file would be read.
AppIconProvider::AppIconProvider() : QQuickImageProvider(QQuickImageProvider::Image)
{
}

QImage AppIconProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    QImage image = AppIcons::read(AppIconSource::fileOf(id), requestedSize);
    if (size)
        *size = image.size();
    return image;
}
