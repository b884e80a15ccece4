#pragma once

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
