#pragma once

// The places a bar's context menu offers, as drops: the menu stores its choice through the same
// drop rule as a pointer (BarRules::droppedOn), at a bar-local position chosen to land where the
// row says. Also the names the menus give bars.

#include "common/records.h"

#include <QList>
#include <QString>

#include <optional>

namespace BarMenuRules {

// A drop the menu makes: bar-local x on a bar of `width`.
struct MenuDrop {
    double x = 0;
    double width = 0;
    bool operator==(const MenuDrop &) const = default;
};

// Where a menu choice puts the entry.
enum class Place {
    AtIndex, // custom bar: into `packages` at an index
    PinRight, // custom bar: the right group, next to the left group
    FixLeft, // automatic bar: `pinLeft`
    FixRight, // automatic bar: `pinRight`
};

// The drop that puts an entry at the place (for AtIndex, at `index` of `packages` as it is with
// the entry taken out; past the end means the end).
MenuDrop dropFor(Place place, int index = 0);

// The packages index one step left (-1) or right (+1) of the entry's own in a custom bar's left
// group, or none when the entry is not there or already at that end.
std::optional<int> steppedIndex(const QuickBar &bar, const QString &entry, int step);

// The length of a custom bar's left group once the entry has left it: the positions a picker
// offers are 1 to this + 1.
int placesFor(const QuickBar &bar, const QString &entry);

// The name of a bar in menus: "Top Quick Launch Bar" or "Bottom Quick Launch Bar", numbered from
// the second bar on the same side ("Top Quick Launch Bar 2"). Empty for an unknown id.
QString barName(const QList<QuickBar> &bars, const QString &barId);

} // namespace BarMenuRules
