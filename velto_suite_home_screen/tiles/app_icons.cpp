#include "tiles/app_icons.h"

#include "app/first_screen.h"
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
    auto *icons = new AppIcons;
    if (qml) {
        if (!qml->imageProvider(AppIconSource::provider()))
            qml->addImageProvider(AppIconSource::provider(), new AppIconProvider);
        icons->m_provider
                = dynamic_cast<AppIconProvider *>(qml->imageProvider(AppIconSource::provider()));
    }
    // Pictures decoded for the first screen and not asked for by then go with its hold.
    FirstScreen *screen = FirstScreen::instance();
    connect(screen, &FirstScreen::waitingChanged, icons, [icons, screen] {
        if (screen->waiting())
            return;
        disconnect(icons->m_rowsArrived);
        if (icons->m_provider)
            icons->m_provider->prefetch().stop();
    });
    return icons;
}

void AppIcons::prefetch(QAbstractItemModel *model, int rows)
{
    if (!model || !m_provider || !FirstScreen::instance()->waiting())
        return;
    const int role = model->roleNames().key(QByteArrayLiteral("iconUrl"), -1);
    if (role < 0)
        return;
    const auto queue = [this, model, rows, role] {
        QStringList files;
        for (int row = 0; row < std::min(rows, model->rowCount()); ++row) {
            const QUrl source = model->data(model->index(row, 0), role).toUrl();
            if (source.scheme() == QLatin1String("image")
                && source.host() == AppIconSource::provider())
                files.append(AppIconSource::fileOf(source.path().mid(1)));
        }
        if (m_provider)
            m_provider->prefetch().add(files);
    };
    disconnect(m_rowsArrived);
    if (model->rowCount() > 0) {
        queue();
        return;
    }
    // The catalogue may come a moment after the views: its first rows are queued then.
    m_rowsArrived = connect(model, &QAbstractItemModel::rowsInserted, this, [this, queue] {
        disconnect(m_rowsArrived);
        queue();
    });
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
// Decoded at the file's own size; null where the file cannot be read as `format`, or, with no
// format, as any format Qt reads.
QImage readAs(const QString &file, const QByteArray &format)
{
    QImageReader reader(file, format);
    // Left to detect the format, the reader first loads every image-format plugin installed
    // (each with its libraries) to ask whether it reads the file's format.
    reader.setAutoDetectImageFormat(format.isEmpty());
    reader.setAutoTransform(true);
    const QSize own = reader.size();
    if (!own.isValid() || own.isEmpty())
        return {};
    return reader.read();
}
} // namespace

QImage AppIcons::decode(const QString &file)
{
    if (file.isEmpty())
        return {};
    // The apps plugin's icon files are PNG, which Qt reads without a plugin; a file that is
    // something else after all is read as whatever it is.
    QImage image = readAs(file, QByteArrayLiteral("png"));
    return image.isNull() ? readAs(file, {}) : image;
}

QImage AppIcons::fitted(const QImage &picture, const QSize &requested)
{
    if (!requested.isValid() || requested.isEmpty())
        return picture;
    return picture.scaled(picture.size().scaled(requested, Qt::KeepAspectRatio),
                          Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage AppIcons::read(const QString &file, const QSize &requested)
{
    const QImage image = decode(file);
    if (!image.isNull())
        return fitted(image, requested);
    const int side = std::max(requested.width(), requested.height());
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
AppIconProvider::AppIconProvider()
    : QQuickImageProvider(QQuickImageProvider::Image), m_prefetch(&AppIcons::decode)
{
}

QImage AppIconProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    const QString file = AppIconSource::fileOf(id);
    const std::optional<QImage> decoded = m_prefetch.take(file);
    QImage image = decoded ? AppIcons::fitted(*decoded, requestedSize)
                           : AppIcons::read(file, requestedSize);
    if (size)
        *size = image.size();
    return image;
}
