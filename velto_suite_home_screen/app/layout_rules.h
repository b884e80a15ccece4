#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Rules of the page's sections that do not depend on the state object: the pin question, the
// height handle's clamp and text, and the "All Apps" sheet's subtitles.
namespace LayoutRules {

constexpr double kMinSectionHeight = 48;

// The largest height a section can be dragged to: 70% of the window's logical height.
double heightLimit(double windowHeight);
// A dragged height clamped to [48, limit]; the minimum wins when the limit is below it.
double clampHeight(double height, double limit);
// Next height while a handle is dragged: from the entry (48 when none) by the movement.
double draggedHeight(std::optional<double> entry, double movement, double limit);
QString heightHandleText(bool hasEntry);

// What the page keeps of the window under its sections, so that the controls below them stay
// reachable: the search row, the apps section's height handle and the add-bar button.
constexpr double kKeptForControls = 64 + 48 + 48;
// The heights of the sections with a height entry, in page order, cut so that together they
// leave `kept` of the window: an earlier section keeps its height before a later one is cut,
// and every section keeps at least the minimum.
QList<double> cappedHeights(const QList<double> &heights, double windowHeight, double kept);

struct PinQuestion {
    QString title;
    QString message;
};
// The question asked before pinning the section `label`, given the labels of the visible,
// unpinned sections above it (in section order); none when there is nothing to ask.
std::optional<PinQuestion> pinQuestion(const QString &label, const QStringList &unpinnedAbove);
QString pinTooltip(const QString &label, bool pinned);

QString hiddenSubtitle(int hiddenCount);

} // namespace LayoutRules
