/*
 * Pure functions that size the page's sections and word its pin and height texts. They keep no
 * state, so a result depends on the arguments alone, and each height passes through clampHeight().
 */
#include "app/layout_rules.h"

#include <algorithm>

namespace LayoutRules {

double heightLimit(double windowHeight)
{
    return 0.7 * windowHeight;
}

double clampHeight(double height, double limit)
{
    // The minimum is applied last, so a limit under 48 is harmless here; std::clamp would be
    // undefined with its bounds reversed.
    return std::max(kMinSectionHeight, std::min(height, limit));
}

double draggedHeight(std::optional<double> entry, double movement, double limit)
{
    return clampHeight(entry.value_or(kMinSectionHeight) + movement, limit);
}

QList<double> cappedHeights(const QList<double> &heights, double windowHeight, double kept)
{
    QList<double> capped;
    const double room = windowHeight - kept;
    double used = 0;
    for (qsizetype i = 0; i < heights.size(); ++i) {
        // Each later section has its minimum reserved first. With heights 300 and 400, a window of
        // 800 and 160 kept, room is 640: the first may take 592 and stays 300, the second is cut
        // to 340. In a very small window the minimums win and the sum exceeds the room.
        const double minimumsAfter = kMinSectionHeight * double(heights.size() - i - 1);
        const double height = clampHeight(heights[i], room - used - minimumsAfter);
        capped.append(height);
        used += height;
    }
    return capped;
}

QString heightHandleText(bool hasEntry)
{
    return hasEntry ? QStringLiteral("Drag to set the height \u00B7 double tap for auto")
                    : QStringLiteral("Drag to set the height");
}

std::optional<PinQuestion> pinQuestion(const QString &label, const QStringList &unpinnedAbove)
{
    if (unpinnedAbove.isEmpty())
        return std::nullopt;
    return PinQuestion {QStringLiteral("Pin ") + label + QStringLiteral("?"),
                        QStringLiteral("The sections above it are not pinned. Pinning ") + label
                                + QStringLiteral(" will also pin ")
                                + unpinnedAbove.join(QStringLiteral(" and "))
                                + QStringLiteral(".")};
}

QString pinTooltip(const QString &label, bool pinned)
{
    return (pinned ? QStringLiteral("Unpin ") : QStringLiteral("Pin ")) + label;
}

QString hiddenSubtitle(int hiddenCount)
{
    if (hiddenCount <= 0)
        return QStringLiteral("No apps are hidden");
    return QStringLiteral("Hidden apps (") + QString::number(hiddenCount)
            + QStringLiteral(") show too");
}

} // namespace LayoutRules
