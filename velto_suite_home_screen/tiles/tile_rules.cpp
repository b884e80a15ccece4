/*
 * Turns sizes, counts and texts into what the tiles show, and decides what a drop zone takes.
 * `dragPayload` reads a drag object's properties by name and leaves the choice between picture,
 * text and fallback to `payloadOf`. No function here keeps a result for a later call.
 */
#include "tiles/tile_rules.h"

#include "common/records.h"

#include <QMetaObject>

#include <algorithm>
#include <cmath>

namespace TileRules {

double appTileSize(double scale)
{
    return 56 * scale;
}

double cellWidth(double scale)
{
    return 88 * scale;
}

double cellHeight(double scale)
{
    // The height stays between 83.2 and 208, while `cellWidth` follows the scale without limit.
    return std::clamp(scale, 0.8, 2.0) * 104;
}

double labelFontSize(double size)
{
    return 12 * std::clamp(size / 56, 0.85, 1.3);
}

int gridColumns(double width, double maxCell)
{
    // The comparisons are negated so that NaN ends up here too, before the conversion to int.
    if (!(maxCell > 0) || !(width > 0))
        return 1;
    // Rounding up keeps each column within `maxCell`: 400 / 88 is about 4.5, which gives 5 columns
    // of 80. The small subtraction stops a rounding error just above a whole number from adding a
    // column.
    return std::max(1, int(std::ceil(width / maxCell - 1e-9)));
}

QString badgeText(int count)
{
    if (count <= 0)
        return {};
    return count >= 100 ? QStringLiteral("99+") : QString::number(count);
}

QString allAppsTitle(int count, bool searching)
{
    return searching ? QString::number(count) + QStringLiteral(" found")
                     : QStringLiteral("All Apps");
}

QString sortCaption(const QString &sortLabel)
{
    static const QString prefix = QStringLiteral("Sort ");
    const qsizetype at = sortLabel.indexOf(prefix);
    if (at < 0)
        return sortLabel;
    QString caption = sortLabel;
    caption.remove(at, prefix.size());
    return caption;
}

QString editHint()
{
    return QStringLiteral("Tap \u2212 to hide an app, + to show it");
}

bool isTopButtonId(const QString &payload)
{
    return topButtonOf(payload).has_value();
}

bool accepts(DropZone zone, const QString &payload)
{
    switch (zone) {
    case DropZone::RemoveFromBar:
        return true;
    case DropZone::HideIcon:
    case DropZone::AppInfo:
        return !isTopButtonId(payload);
    }
    return false;
}

QString payloadOf(const QVariant &picturePayload, const QString &text, const QString &fallback)
{
    // The type decides, not the content: an empty string on the picture is still returned, ahead
    // of the text.
    if (picturePayload.metaType().id() == QMetaType::QString)
        return picturePayload.toString();
    return text.isEmpty() ? fallback : text;
}

QString dragPayload(QObject *drag, const QString &fallback)
{
    if (!drag)
        return fallback;
    const auto *picture = drag->property("source").value<QObject *>();
    const QVariant picturePayload = picture ? picture->property("payload") : QVariant();
    QString text;
    if (drag->property("hasText").toBool()) {
        text = drag->property("text").toString();
    } else {
        // A drag that does not say it has text may still carry its data as text/plain.
        QMetaObject::invokeMethod(drag, "getDataAsString", Qt::DirectConnection,
                                  Q_RETURN_ARG(QString, text),
                                  Q_ARG(QString, QStringLiteral("text/plain")));
    }
    return payloadOf(picturePayload, text, fallback);
}

} // namespace TileRules
