/*
 * Builds the tile list of the widgets section from the state and sends the host request that
 * belongs to each tap. The list holds the state's widgets first, then the fixed "All In One" and
 * "Create" tiles, which are there even without a state. Taps change nothing locally; only the show
 * switch writes to the settings.
 */
#include "tools/home_widgets.h"

#include "common/host_channel.h"

#include <algorithm>
#include <cmath>

using namespace velto::engine;

namespace {
// The host requests here that carry an argument share this shape: a map with the single key "id".
EncodableValue idArgument(const QString &id)
{
    return EncodableMap {{EncodableValue("id"), EncodableValue(id.toStdString())}};
}
} // namespace

QString HomeWidgets::active() const
{
    return state() ? state()->active() : QString();
}

bool HomeWidgets::showWidgets() const
{
    // Without a state the section counts as switched on, which also gives it full opacity.
    return !state() || state()->settings()->showWidgets();
}

QVariantList HomeWidgets::tiles() const
{
    QVariantList tiles;
    if (state()) {
        for (const WidgetPtr &widget : state()->widgets()) {
            // A preview that does not decode shows the suite logo, like a widget without one.
            const QString url = widget->png && !widget->image.isNull()
                    ? QStringLiteral("data:image/png;base64,") + *widget->png
                    : QString();
            tiles.append(QVariantMap {{QStringLiteral("kind"), QStringLiteral("widget")},
                                      {QStringLiteral("widgetId"), widget->id},
                                      {QStringLiteral("name"), widget->name},
                                      {QStringLiteral("imageUrl"), url},
                                      {QStringLiteral("ringed"), ringed(widget->id)}});
        }
    }
    // Ringed when no widget is active, so the ring moves here from the widget tiles.
    tiles.append(QVariantMap {{QStringLiteral("kind"), QStringLiteral("allInOne")},
                              {QStringLiteral("widgetId"), QString()},
                              {QStringLiteral("name"), QStringLiteral("All In One")},
                              {QStringLiteral("imageUrl"), QString()},
                              {QStringLiteral("ringed"), active().isEmpty()}});
    tiles.append(QVariantMap {{QStringLiteral("kind"), QStringLiteral("create")},
                              {QStringLiteral("widgetId"), QString()},
                              {QStringLiteral("name"), QStringLiteral("Create Velto Suite Widget")},
                              {QStringLiteral("imageUrl"), QString()},
                              {QStringLiteral("ringed"), false}});
    return tiles;
}

double HomeWidgets::pinnedHeight(double heightEntry)
{
    // Zero is a valid entry and is kept; a negative one means no entry and gives one row, 108.
    return heightEntry >= 0 ? heightEntry : kRowHeight;
}

int HomeWidgets::pinnedRows(double height)
{
    // Tested first, because converting a NaN to int is undefined.
    if (!std::isfinite(height))
        return 1;
    // Counts whole rows only, from 1 to 20: 250 / 108 is about 2.3 and gives 2, 50 gives 1 and
    // 5000 gives 20.
    return int(std::clamp(std::floor(height / kRowHeight), 1.0, 20.0));
}

void HomeWidgets::tapWidget(const QString &widgetId) const
{
    HostChannel::send(editing() ? "editWidget" : "useWidget", idArgument(widgetId));
}

void HomeWidgets::useAllInOne() const
{
    // Does not ask editing(), so this tile sends useWidget in edit mode too.
    HostChannel::send("useWidget", idArgument(QString()));
}

void HomeWidgets::createWidget() const
{
    HostChannel::send("createWidget");
}

void HomeWidgets::setShowWidgets(bool value) const
{
    if (state())
        state()->settings()->setWidgetsFromView(value);
}
