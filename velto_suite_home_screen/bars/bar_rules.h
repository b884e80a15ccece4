#pragma once

// The rules of Quick Launch Bars as plain functions of their inputs: how many entries fit, what
// an automatic bar shows, how a drop or a removal changes a bar, and the texts a bar shows.
// BarController applies them to the home state and the settings.

#include "common/records.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace BarRules {

// One entry counts as 44 logical pixels; 24 pixels of a row hold no entry.
constexpr double kEntryWidth = 44;
constexpr double kUnusedWidth = 24;
// Room for the caption and the two buttons of a row in edit mode.
constexpr double kEditControlsWidth = 150;
// The drop position is the feedback's top-left corner moved this far to the right.
constexpr double kDropShift = 22;

bool isAutomatic(const QuickBar &bar);

// Middle entries of the bar that fit `width`: floor((width - 24) / 44), less one per pinned end,
// within 1..50.
int fitFor(const QuickBar &bar, double width);
// The width a row offers its entries: less the edit controls while editing.
double rowWidth(double available, bool editing);

// The middle of an automatic bar: `sorted` is the whole catalogue in the bar's order (often or
// recent); apps never used, hidden, pinned at an end or skipped are left out; at most `cap`
// apps when the cap is 1 or more, else at most `fit`.
QList<AppPtr> barApps(const QuickBar &bar, int fit, const QList<AppPtr> &sorted,
                      const QSet<QString> &hidden,
                      const std::function<UsageRecord(const QString &)> &useOf);
// The order an automatic bar sorts the catalogue by.
AppSort sortOf(BarKind kind);

// The bar with the entry taken off, or none when nothing changes (an automatic bar that skips
// the entry already). Custom: every occurrence leaves both groups. Automatic: the left pin,
// else the right pin, else the entry joins `skip`.
std::optional<QuickBar> removedFrom(const QuickBar &bar, const QString &entry);

// Where a drop at bar-local x lands in `packages` of the given length: round((x - 8) / 44),
// halves away from zero, within 0..length.
int dropIndex(double x, int length);
// The drop is over the right third of a bar `width` wide.
bool onRightThird(double x, double width);
// The bar after a drop of the entry at bar-local x on a bar `width` wide.
QuickBar droppedOn(const QuickBar &bar, const QString &entry, double x, double width);
// Bar-local x of a drop: the pointer's x in the bar, less the grab offset of the feedback
// (which puts it at the feedback's left edge), moved 22 to the right.
double dropX(double pointerX, double grabOffsetX);

// Whether a bar takes a dragged entry: nothing in edit mode; top buttons only on custom bars.
bool accepts(const QuickBar &bar, const QString &entry, bool editing);

// The centred hint of an empty row.
QString hint(const QuickBar &bar);
// The edit-mode caption: "Custom", or "Most used"/"Recent" · "fit" or the cap.
QString caption(const QuickBar &bar);
// What a drop will do, shown while an acceptable item is over the bar.
QString dropLabel(const QuickBar &bar, bool hoverHere, bool hoverRight);

// A new bar: no entries, cap 0, no pins.
QuickBar newBar(const QString &id, bool top, BarKind kind);

// The automatic bar dialog: its starting number of apps (the cap, else the fit), the texts it
// shows, and the cap it saves (0 when the rounded number equals the fit).
double autoStartNumber(const QuickBar &bar, double width);
int roundedNumber(double number);
QString numberText(double number);
QString fitText(int fit);
bool moreThanFit(int fit, double number);
int savedCap(double number, int fit);
// The same for a bar that had `startCap` when the dialog opened at `startNumber`: a bar that
// followed the fit (cap 0) keeps following it unless the number was moved, even when a pin
// made since lowers the fit below the number shown at the start.
int savedCap(double number, int fit, int startCap, double startNumber);
// The number the dialog shows for a bar that had `startCap` when it opened: the slider's number
// once it was moved; before that the cap, or, for a bar that follows the fit (cap 0), the fit as
// it is now, so that a pin which changes the fit moves the number with it.
double shownNumber(int startCap, int fit, std::optional<double> moved);

} // namespace BarRules
