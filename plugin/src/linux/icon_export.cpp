#include "icon_export.h"

#include "common/apps_list.h"
#include "regular_file.h"

#include <velto/engine/whole_file.h>

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

namespace velto_windows_apps {

namespace {

QImage renderIcon(const QString &source)
{
    // Only a regular file under the cap is read at all (never a FIFO, device or folder).
    const std::optional<std::string> bytes
            = ReadRegularFile(source.toStdString(), kIconSourceMaxBytes);
    if (!bytes)
        return {};
    QByteArray data = QByteArray::fromStdString(*bytes);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    // The suffix is a hint; the content decides when the two disagree.
    QImageReader reader(&buffer, QFileInfo(source).suffix().toLower().toLatin1());
    reader.setAllocationLimit(kIconDecodeLimitMiB);
    const QSize natural = reader.size();
    const QSize square(kIconSize, kIconSize);
    const bool vector = reader.format().startsWith("svg");
    // A raster image is decoded whole before it is scaled: refuse one whose pixels would not
    // fit the cap before a byte of it is decoded. A vector image renders straight at the size.
    if (!vector && natural.isValid()
        && qint64(natural.width()) * natural.height() > kIconSourceMaxPixels)
        return {};
    if (natural.isValid() && !natural.isEmpty())
        // SVG renders straight at the size; raster images are scaled smoothly by the reader.
        reader.setScaledSize(natural.scaled(square, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (image.isNull())
        return {};
    if (image.size() == square)
        return image.hasAlphaChannel() ? image : image.convertToFormat(QImage::Format_ARGB32);
    // Not square, or a size the reader could not tell in advance: fit it, centred.
    const QImage fitted = image.scaled(square, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QImage canvas(square, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage((kIconSize - fitted.width()) / 2, (kIconSize - fitted.height()) / 2, fitted);
    painter.end();
    return canvas;
}

} // namespace

bool ExportIconPng(const std::string &source, const std::string &target)
{
    const QImage icon = renderIcon(QString::fromStdString(source));
    if (icon.isNull())
        return false;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(icon))
        return false;
    // Replaced whole: a reader, or the next start after a crash, sees the old file or the new.
    return velto::engine::writeFileWhole(QString::fromStdString(target), png).isEmpty();
}

} // namespace velto_windows_apps
