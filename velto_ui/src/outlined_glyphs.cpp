/*
 * Turns an icon-font glyph into a white outline picture that QML loads by URL. sourceOf() packs
 * glyph and family into the URL; requestImage() unpacks them and has draw() paint the picture, so
 * the two encodings must change together. create() has to run for an engine before its URLs
 * resolve.
 */
#include "outlined_glyphs.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QQmlEngine>

#include <algorithm>

namespace velto {

namespace {
// In lower case: a source's host, which names the provider, is.
const QString &providerName()
{
    static const QString name = QStringLiteral("veltooutlinedglyph");
    return name;
}
// Without a size asked for, the icons' own 24 points.
constexpr int kDefaultPixels = 24;
// As wide as a text item's outline style draws it: 1.2 pixels at 24.
constexpr qreal kPixelsPerPenWidth = 20;
} // namespace

OutlinedGlyphs *OutlinedGlyphs::create(QQmlEngine *qml, QJSEngine *)
{
    // The provider is added once per engine, which then owns it.
    if (qml && !qml->imageProvider(providerName()))
        qml->addImageProvider(providerName(), new OutlinedGlyphProvider);
    return new OutlinedGlyphs;
}

QUrl OutlinedGlyphs::sourceOf(const QString &glyph, const QString &family)
{
    // Hex keeps slashes and other special characters out of the URL: glyph "A" in family "B" ends
    // in /41/42.
    return QUrl(QStringLiteral("image://%1/%2/%3")
                        .arg(providerName(), QString::fromLatin1(glyph.toUtf8().toHex()),
                             QString::fromLatin1(family.toUtf8().toHex())));
}

QImage OutlinedGlyphs::draw(const QString &glyph, const QString &family, int pixels, qreal penWidth)
{
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QFont font(family);
    font.setPixelSize(pixels);
    const QFontMetricsF metrics(font);
    QPainterPath path;
    // addText() wants the baseline, so the ascent is added to the top of the centred line box:
    // height 28 and ascent 22 at 24 pixels give -2 + 22 = 20.
    path.addText((pixels - metrics.horizontalAdvance(glyph)) / 2,
                 (pixels - metrics.height()) / 2 + metrics.ascent(), font, glyph);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.strokePath(path, QPen(Qt::white, penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    return image;
}

OutlinedGlyphProvider::OutlinedGlyphProvider()
    : QQuickImageProvider(QQuickImageProvider::Image,
                          QQuickImageProvider::ForceAsynchronousImageLoading)
{
}

QImage OutlinedGlyphProvider::requestImage(const QString &id, QSize *size,
                                           const QSize &requestedSize)
{
    const int slash = id.indexOf(QLatin1Char('/'));
    const QString glyph
            = QString::fromUtf8(QByteArray::fromHex(id.left(std::max(0, slash)).toLatin1()));
    const QString family = QString::fromUtf8(QByteArray::fromHex(id.mid(slash + 1).toLatin1()));
    // A source size may set only one side, so the larger one decides.
    int pixels = std::max(requestedSize.width(), requestedSize.height());
    if (pixels <= 0)
        pixels = kDefaultPixels;
    // An id with no slash or an empty glyph yields a null image, which QML treats as a failed
    // load.
    QImage image = slash > 0 && !glyph.isEmpty()
            ? OutlinedGlyphs::draw(glyph, family, pixels, pixels / kPixelsPerPenWidth)
            : QImage();
    if (size)
        *size = image.size();
    return image;
}

} // namespace velto
