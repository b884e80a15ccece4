#include "bars/bar_menu_rules.h"

#include "bars/bar_rules.h"

#include <algorithm>

namespace BarMenuRules {

namespace {
// Wider than any row, so that every index of the left group lies left of the right third.
constexpr double kMenuBarWidth = 1.0e6;
} // namespace

MenuDrop dropFor(Place place, int index)
{
    switch (place) {
    case Place::AtIndex:
        // The centre of slot `index`: round((x - 8) / 44) gives the index back.
        return {8 + BarRules::kEntryWidth * std::max(0, index), kMenuBarWidth};
    case Place::PinRight:
    case Place::FixRight:
        return {kMenuBarWidth, kMenuBarWidth};
    case Place::FixLeft:
        return {0, kMenuBarWidth};
    }
    return {};
}

std::optional<int> steppedIndex(const QuickBar &bar, const QString &entry, int step)
{
    if (BarRules::isAutomatic(bar))
        return std::nullopt;
    const int at = bar.packages.indexOf(entry);
    if (at < 0)
        return std::nullopt;
    const int to = at + step;
    if (to < 0 || to >= bar.packages.size())
        return std::nullopt;
    return to;
}

int placesFor(const QuickBar &bar, const QString &entry)
{
    QStringList rest = bar.packages;
    rest.removeAll(entry);
    return int(rest.size());
}

QString barName(const QList<QuickBar> &bars, const QString &barId)
{
    const auto it = std::find_if(bars.begin(), bars.end(),
                                 [&](const QuickBar &b) { return b.id == barId; });
    if (it == bars.end())
        return {};
    // Bars before it on the same side, itself included.
    const auto number = std::count_if(bars.begin(), std::next(it),
                                      [&](const QuickBar &b) { return b.top == it->top; });
    const QString name = (it->top ? QStringLiteral("Top") : QStringLiteral("Bottom"))
            + QStringLiteral(" Quick Launch Bar");
    return number == 1 ? name : name + QLatin1Char(' ') + QString::number(number);
}

} // namespace BarMenuRules
