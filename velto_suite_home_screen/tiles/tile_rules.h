#pragma once

#include "common/records.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// The numbers and texts of app tiles, badges, the All Apps header and the drop zones. QML only
// draws what these give.
namespace TileRules {
// Edge of an app's icon square, and the All Apps grid cell (at most this wide, exactly this high).
double appTileSize(double scale);
double cellWidth(double scale);
double cellHeight(double scale);
// Label font size of a tile whose icon square is `size` wide.
double labelFontSize(double size);
// Columns of the scrolling grid: as many as fit with each at most `maxCell` wide.
int gridColumns(double width, double maxCell);
// The badge text for a notification count; empty when no badge is drawn.
QString badgeText(int count);
// The header title: "N found" while searching, else "All Apps".
QString allAppsTitle(int count, bool searching);
// A sort's label without its first "Sort " ("Sort A-Z" -> "A-Z").
QString sortCaption(const QString &sortLabel);
QString editHint();

using DropZone = Home::DropZone;
// Whether a zone lights up for and takes a payload: the app zones refuse top-button ids.
bool accepts(DropZone zone, const QString &payload);
bool isTopButtonId(const QString &payload);

// What a drop target takes from a drag: a drag of this window carries its payload on its
// picture, one from elsewhere as text; `fallback` when neither has one. A picture's payload that
// is not a text is none.
QString payloadOf(const QVariant &picturePayload, const QString &text, const QString &fallback);
// The same, read from a drop target's drag event: its source's `payload` and its text.
QString dragPayload(QObject *drag, const QString &fallback);
} // namespace TileRules

// The same rules for the views.
class Tiles : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString editHint READ editHint CONSTANT)

public:
    using QObject::QObject;

    QString editHint() const { return TileRules::editHint(); }
    Q_INVOKABLE double appTileSize(double scale) const { return TileRules::appTileSize(scale); }
    Q_INVOKABLE double cellWidth(double scale) const { return TileRules::cellWidth(scale); }
    Q_INVOKABLE double cellHeight(double scale) const { return TileRules::cellHeight(scale); }
    Q_INVOKABLE double labelFontSize(double size) const { return TileRules::labelFontSize(size); }
    Q_INVOKABLE int gridColumns(double width, double maxCell) const
    {
        return TileRules::gridColumns(width, maxCell);
    }
    Q_INVOKABLE QString badgeText(int count) const { return TileRules::badgeText(count); }
    Q_INVOKABLE QString allAppsTitle(int count, bool searching) const
    {
        return TileRules::allAppsTitle(count, searching);
    }
    Q_INVOKABLE QString sortCaption(const QString &sortLabel) const
    {
        return TileRules::sortCaption(sortLabel);
    }
    Q_INVOKABLE bool accepts(Home::DropZone zone, const QString &payload) const
    {
        return TileRules::accepts(zone, payload);
    }
    Q_INVOKABLE QString payloadOf(QObject *drag, const QString &fallback = {}) const
    {
        return TileRules::dragPayload(drag, fallback);
    }
};
