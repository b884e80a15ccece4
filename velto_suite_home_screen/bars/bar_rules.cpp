/*
 * Works out what a quick bar shows, where a drop lands and which number is saved, without keeping
 * state: a bar comes in as a constant record and a change goes out as a copy. Automatic bars fill
 * from usage and have one optional pin at each end and a skip list, while custom bars hold two
 * ordered lists, `packages` and `right`. Many functions therefore branch on isAutomatic() first. A
 * cap below 1 means as many apps as fit, and the number functions at the end translate between
 * that and the number on display.
 */
#include "bars/bar_rules.h"

#include <algorithm>
#include <cmath>

namespace BarRules {

bool isAutomatic(const QuickBar &bar)
{
    return bar.kind == BarKind::Often || bar.kind == BarKind::Recent;
}

int fitFor(const QuickBar &bar, double width)
{
    // A width of kUnusedWidth plus 5.7 entries gives 5, and each pin takes one place from that.
    // Too narrow a row can go below zero here, which the clamp lifts to 1.
    int n = int(std::floor((width - kUnusedWidth) / kEntryWidth));
    if (bar.pinLeft)
        --n;
    if (bar.pinRight)
        --n;
    return std::clamp(n, 1, 50);
}

double rowWidth(double available, bool editing)
{
    return editing ? available - kEditControlsWidth : available;
}

AppSort sortOf(BarKind kind)
{
    return kind == BarKind::Recent ? AppSort::Recent : AppSort::Often;
}

QList<AppPtr> barApps(const QuickBar &bar, int fit, const QList<AppPtr> &sorted,
                      const QSet<QString> &hidden,
                      const std::function<UsageRecord(const QString &)> &useOf)
{
    const int limit = bar.cap >= 1 ? bar.cap : fit;
    QList<AppPtr> kept;
    for (const AppPtr &app : sorted) {
        // Only kept apps count towards the limit, so a skipped, hidden, pinned or unused app does
        // not cost a place. The order of `sorted` is preserved.
        if (kept.size() >= limit)
            break;
        const QString &package = app->package;
        if (useOf(package).count <= 0 || hidden.contains(package) || bar.pinLeft == package
            || bar.pinRight == package || bar.skip.contains(package))
            continue;
        kept.append(app);
    }
    return kept;
}

std::optional<QuickBar> removedFrom(const QuickBar &bar, const QString &entry)
{
    if (!isAutomatic(bar)) {
        QStringList packages = bar.packages;
        QStringList right = bar.right;
        packages.removeAll(entry);
        right.removeAll(entry);
        return bar.copyWith({.packages = packages, .right = right});
    }
    // One call deals with one place. An app fixed at both ends leaves the left end first, and it
    // joins the skip list only when a call finds it at neither end.
    if (bar.pinLeft == entry)
        return bar.copyWith({.pinLeft = QString()});
    if (bar.pinRight == entry)
        return bar.copyWith({.pinRight = QString()});
    if (bar.skip.contains(entry))
        return std::nullopt;
    return bar.copyWith({.skip = bar.skip + QStringList {entry}});
}

int dropIndex(double x, int length)
{
    // std::round takes halves away from zero.
    const double index = std::round((x - 8) / kEntryWidth);
    // Clamped as a double before the conversion, since a very large x might not fit an int. The
    // result may equal `length`, which means after the last entry: with two entries, 2.5 rounds to
    // 3 and becomes 2.
    return int(std::clamp(index, 0.0, double(std::max(length, 0))));
}

bool onRightThird(double x, double width)
{
    // The border itself is not included: on a width of 300, x = 200 is still left and 201 is
    // right.
    return x > width * 2 / 3;
}

QuickBar droppedOn(const QuickBar &bar, const QString &entry, double x, double width)
{
    if (isAutomatic(bar)) {
        QStringList skip = bar.skip;
        // Dropping an app on the bar also lifts an earlier skip.
        skip.removeAll(entry);
        // The other end stays as it is, so one app may stand at both ends.
        if (x >= width / 2)
            return bar.copyWith({.pinRight = entry, .skip = skip});
        return bar.copyWith({.pinLeft = entry, .skip = skip});
    }
    QStringList packages = bar.packages;
    QStringList right = bar.right;
    // The entry is taken out before the index is worked out, so positions count the other entries
    // only. In a, b, c, dropping a at index 2 gives b, c, a. Clearing both lists also keeps the
    // entry from standing in both groups.
    packages.removeAll(entry);
    right.removeAll(entry);
    if (onRightThird(x, width))
        right.append(entry);
    else
        packages.insert(dropIndex(x, int(packages.size())), entry);
    return bar.copyWith({.packages = packages, .right = right});
}

double dropX(double pointerX, double grabOffsetX)
{
    return pointerX - grabOffsetX + kDropShift;
}

bool accepts(const QuickBar &bar, const QString &entry, bool editing)
{
    if (editing)
        return false;
    // Top buttons can stand on custom bars only.
    return !(isAutomatic(bar) && topButtonOf(entry).has_value());
}

QString hint(const QuickBar &bar)
{
    return isAutomatic(bar) ? QStringLiteral("Fills as you use apps")
                            : QStringLiteral("No apps yet: tap \u270E to add some");
}

QString caption(const QuickBar &bar)
{
    if (!isAutomatic(bar))
        return QStringLiteral("Custom");
    const QString kind
            = bar.kind == BarKind::Often ? QStringLiteral("Most used") : QStringLiteral("Recent");
    const QString count = bar.cap < 1 ? QStringLiteral("fit") : QString::number(bar.cap);
    return kind + QStringLiteral(" \u00B7 ") + count;
}

QString dropLabel(const QuickBar &bar, bool hoverHere, bool hoverRight)
{
    if (isAutomatic(bar))
        return QStringLiteral("Left half: fix it left \u00B7 right half: fix it right");
    return hoverHere && hoverRight ? QStringLiteral("Drop to pin it right")
                                   : QStringLiteral("Drop to add it here");
}

QuickBar newBar(const QString &id, bool top, BarKind kind)
{
    QuickBar bar;
    bar.id = id;
    bar.top = top;
    bar.kind = kind;
    return bar;
}

double autoStartNumber(const QuickBar &bar, double width)
{
    return bar.cap >= 1 ? bar.cap : fitFor(bar, width);
}

int roundedNumber(double number)
{
    // Halves go away from zero, so 2.5 becomes 3.
    return int(std::lround(number));
}

QString numberText(double number)
{
    return QStringLiteral("Number of apps: ") + QString::number(roundedNumber(number));
}

QString fitText(int fit)
{
    return QStringLiteral("About ") + QString::number(fit)
            + QStringLiteral(" fit without scrolling");
}

bool moreThanFit(int fit, double number)
{
    return fit < roundedNumber(number);
}

int savedCap(double number, int fit)
{
    const int rounded = roundedNumber(number);
    // A number equal to the fit is stored as 0, so the bar goes on following its width instead of
    // being held at today's count.
    return rounded == fit ? 0 : rounded;
}

int savedCap(double number, int fit, int startCap, double startNumber)
{
    // A bar that followed the fit keeps doing so if its number was not really moved, even when the
    // fit has changed since. With a start of 6, a number of 6.2 and a fit of 8, this gives 0 where
    // the shorter overload would save 6.
    if (startCap == 0 && roundedNumber(number) == roundedNumber(startNumber))
        return 0;
    return savedCap(number, fit);
}

double shownNumber(int startCap, int fit, std::optional<double> moved)
{
    // A moved number wins as it is, unrounded.
    if (moved)
        return *moved;
    return startCap >= 1 ? startCap : fit;
}

} // namespace BarRules
