/*
 * Builds the rows of a context menu that does by choice what dragging does: placing entries on
 * bars, moving or removing them, hiding an icon, opening app info, moving the date. Each show
 * method gathers rows of text, enabled flag and action, then swaps them in through reset. The view
 * reads the rows as a flat list and calls run with the chosen one. Bar actions go through the
 * place coroutine, which turns the choice into a drop on the controller. Actions run long after
 * the rows were built, so they capture ids by value and check the controller, layout or clock
 * again.
 */
#include "app/context_menu_model.h"
#include "common/logged_task.h"

#include "app/home_layout.h"
#include "bars/bar_controller.h"
#include "bars/bar_rules.h"
#include "clock/home_clock.h"
#include "common/home_log.h"

#include <algorithm>
#include <iterator>

using BarMenuRules::Place;

namespace {

// Entries with this prefix are top buttons rather than apps, so showBarEntry leaves out the hide
// and info rows for them.
const QString kTopPrefix = QStringLiteral("top:");

bool isTopButton(const QString &entry)
{
    return entry.startsWith(kTopPrefix);
}

} // namespace

ContextMenuModel::ContextMenuModel(QObject *parent) : QAbstractListModel(parent)
{
}

void ContextMenuModel::setController(BarController *controller)
{
    if (m_controller == controller)
        return;
    m_controller = controller;
    Q_EMIT changed();
}

void ContextMenuModel::setLayout(HomeLayout *layout)
{
    if (m_layout == layout)
        return;
    m_layout = layout;
    Q_EMIT changed();
}

int ContextMenuModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant ContextMenuModel::data(const QModelIndex &index, int role) const
{
    // Rejects an index left over from a longer menu, so at() below gets a row in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case TextRole:
        return row.text;
    case EnabledRole:
        return row.enabled;
    default:
        return {};
    }
}

QHash<int, QByteArray> ContextMenuModel::roleNames() const
{
    return {{TextRole, "label"}, {EnabledRole, "available"}};
}

// The rows are in place before titleChanged goes out, so a listener on the title already sees the
// menu it belongs to. The model reset is sent even when the title stays the same.
void ContextMenuModel::reset(const QString &title, QList<Row> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    if (m_title != title) {
        m_title = title;
        Q_EMIT titleChanged();
    }
}

// The parameters are taken by value because the coroutine can outlive the action that started it;
// references would dangle after the first suspension. An empty fromBar means the entry is added
// without being taken from anywhere.
QCoro::Task<> ContextMenuModel::place(QString barId, QString entry, Place place, int index,
                                      QString fromBar)
{
    // A guarded local copy: it turns null if the controller is deleted during the await, and the
    // code after the await needs nothing from the model itself.
    QPointer<BarController> controller = m_controller;
    if (!controller)
        co_return;
    const auto bar = controller->barById(barId);
    if (!bar)
        co_return;
    const BarMenuRules::MenuDrop drop = BarMenuRules::dropFor(place, index);
    co_await controller->dropOnBar(*bar, entry, drop.x, drop.width);
    // The removal comes second, after the drop on the target bar. When source and target are the
    // same bar, as for "Move left", it must be skipped, or it would take out the entry just
    // placed.
    if (controller && !fromBar.isEmpty() && fromBar != barId)
        co_await controller->removeFromBar(fromBar, entry);
}

// Builds the rows for the bars that accept the entry, leaving out exceptBar. fromBar is handed on
// to place, which removes the entry there after the drop; verb only changes the label.
QList<ContextMenuModel::Row> ContextMenuModel::barRows(const QString &entry,
                                                       const QString &exceptBar,
                                                       const QString &fromBar, const QString &verb)
{
    QList<Row> rows;
    if (!m_controller || !m_controller->state())
        return rows;
    const QList<QuickBar> bars = m_controller->state()->settings()->bars();
    const bool editingNow = m_controller->state()->editing();
    // In the page's order: the top bars, then the bottom ones.
    QList<QuickBar> onPage;
    std::copy_if(bars.begin(), bars.end(), std::back_inserter(onPage),
                 [](const QuickBar &b) { return b.top; });
    std::copy_if(bars.begin(), bars.end(), std::back_inserter(onPage),
                 [](const QuickBar &b) { return !b.top; });
    for (const QuickBar &bar : onPage) {
        if (bar.id == exceptBar || !BarRules::accepts(bar, entry, editingNow))
            continue;
        const QString name = BarMenuRules::barName(bars, bar.id);
        // Copied because the bar belongs to a local list that is gone when the action runs.
        const QString id = bar.id;
        // The outer lambda fixes the place, the inner one is the row's action. It returns false
        // because the menu's rows stay as they are; the position row below returns true since it
        // has refilled them.
        auto placing = [this, id, entry, fromBar](Place where, int index = 0) {
            return [this, id, entry, fromBar, where, index] {
                startLogged(place(id, entry, where, index, fromBar));
                return false;
            };
        };
        // An automatic bar offers just its two fixed sides, so the rows with an index are skipped.
        if (BarRules::isAutomatic(bar)) {
            rows.append({QStringLiteral("Fix it left on ") + name, true, placing(Place::FixLeft)});
            rows.append(
                    {QStringLiteral("Fix it right on ") + name, true, placing(Place::FixRight)});
            continue;
        }
        // placesFor gives the last index the entry can take, so this row puts it after the others.
        // With a result of 3 the index is 3, the same as "Position 4" in the position menu.
        rows.append({verb + QLatin1Char(' ') + name, true,
                     placing(Place::AtIndex, BarMenuRules::placesFor(bar, entry))});
        rows.append({verb + QLatin1Char(' ') + name + QStringLiteral(" at a position…"), true,
                     [this, id, entry, fromBar] {
                         showPositions(id, entry, fromBar);
                         return true;
                     }});
        rows.append({QStringLiteral("Pin right on ") + name, true, placing(Place::PinRight)});
    }
    return rows;
}

void ContextMenuModel::showPositions(const QString &barId, const QString &entry,
                                     const QString &fromBar)
{
    QList<Row> rows;
    if (m_controller && m_controller->state()) {
        // Looked up again by id, since the bars may have changed while the first menu was open; if
        // the bar is gone, the menu is emptied.
        const auto bar = m_controller->barById(barId);
        const QList<QuickBar> bars = m_controller->state()->settings()->bars();
        if (bar) {
            // One more than the last index: with placesFor at 3 the loop runs from 0 to 3 and the
            // labels read 1 to 4.
            const int places = BarMenuRules::placesFor(*bar, entry) + 1;
            for (int index = 0; index < places; ++index) {
                rows.append({QStringLiteral("Position %1").arg(index + 1), true,
                             [this, barId, entry, fromBar, index] {
                                 startLogged(place(barId, entry, Place::AtIndex, index, fromBar));
                                 return false;
                             }});
            }
            reset(BarMenuRules::barName(bars, barId), std::move(rows));
            return;
        }
    }
    reset({}, {});
}

bool ContextMenuModel::editing() const
{
    return m_controller && m_controller->state() && m_controller->state()->editing();
}

void ContextMenuModel::showApp(const QString &package)
{
    // Edit mode drags nothing, so its menus offer nothing.
    if (editing()) {
        reset({}, {});
        return;
    }
    QList<Row> rows = barRows(package, {}, {}, QStringLiteral("Add to"));
    // The two zones an app's drag always offers.
    rows.append({QStringLiteral("Hide Icon"), true, [this, package] {
                     if (m_controller && m_controller->state())
                         m_controller->state()->settings()->setHiddenFromView(package, true);
                     return false;
                 }});
    rows.append({QStringLiteral("App Info"), true, [this, package] {
                     if (m_layout)
                         m_layout->appInfo(package);
                     return false;
                 }});
    const QString title = m_controller
            ? m_controller->entryInfo(package).value(QStringLiteral("title")).toString()
            : package;
    reset(title, std::move(rows));
}

void ContextMenuModel::showTopButton(const QString &topId)
{
    if (editing()) {
        reset({}, {});
        return;
    }
    const QString title = m_controller
            ? m_controller->entryInfo(topId).value(QStringLiteral("title")).toString()
            : topId;
    reset(title, barRows(topId, {}, {}, QStringLiteral("Add to")));
}

void ContextMenuModel::showBarEntry(const QString &barId, const QString &entry)
{
    QList<Row> rows;
    const auto bar = m_controller ? m_controller->barById(barId) : std::nullopt;
    // Past this check the controller is known to be set, because a bar can only come from it; the
    // code further down uses it without asking again.
    if (!bar || editing()) {
        reset({}, {});
        return;
    }
    auto placing = [this, barId, entry](Place where, int index = 0) {
        return [this, barId, entry, where, index] {
            // This bar is both target and source, so place only repositions the entry and skips
            // the removal.
            startLogged(place(barId, entry, where, index, barId));
            return false;
        };
    };
    if (BarRules::isAutomatic(*bar)) {
        // The side the entry already holds stays listed but disabled, so the menu keeps its shape.
        rows.append(
                {QStringLiteral("Fix it left"), bar->pinLeft != entry, placing(Place::FixLeft)});
        rows.append(
                {QStringLiteral("Fix it right"), bar->pinRight != entry, placing(Place::FixRight)});
    } else {
        // No value means there is no step to take that way. The row is then disabled and run
        // refuses it, so the fallback index 0 is not used.
        const auto left = BarMenuRules::steppedIndex(*bar, entry, -1);
        const auto right = BarMenuRules::steppedIndex(*bar, entry, +1);
        rows.append({QStringLiteral("Move left"), left.has_value(),
                     placing(Place::AtIndex, left.value_or(0))});
        rows.append({QStringLiteral("Move right"), right.has_value(),
                     placing(Place::AtIndex, right.value_or(0))});
        if (bar->right.contains(entry))
            rows.append({QStringLiteral("Unpin from the right"), true,
                         placing(Place::AtIndex, BarMenuRules::placesFor(*bar, entry))});
        else
            rows.append({QStringLiteral("Pin right"), true, placing(Place::PinRight)});
    }
    // This bar is left out as a target and named as the source, which turns adding into moving.
    rows.append(barRows(entry, barId, barId, QStringLiteral("Move to")));
    rows.append({QStringLiteral("Remove from the bar"), true, [this, barId, entry] {
                     if (m_controller)
                         startLogged(m_controller->removeFromBar(barId, entry));
                     return false;
                 }});
    if (!isTopButton(entry)) {
        rows.append({QStringLiteral("Hide Icon"), true, [this, entry] {
                         if (m_controller && m_controller->state())
                             m_controller->state()->settings()->setHiddenFromView(entry, true);
                         return false;
                     }});
        rows.append({QStringLiteral("App Info"), true, [this, entry] {
                         if (m_layout)
                             m_layout->appInfo(entry);
                         return false;
                     }});
    }
    const QList<QuickBar> bars = m_controller->state() ? m_controller->state()->settings()->bars()
                                                       : QList<QuickBar> {};
    const QString name = m_controller->entryInfo(entry).value(QStringLiteral("title")).toString();
    reset(name + QStringLiteral(", ") + BarMenuRules::barName(bars, barId), std::move(rows));
}

void ContextMenuModel::showDate(HomeClock *clock)
{
    QList<Row> rows;
    // Unlike the app and bar menus, the date has rows only while its clock is being edited;
    // otherwise just the title is set.
    if (clock && clock->editing()) {
        // The opposite of the present state, fixed when the row is built so that the action does
        // what its label says even if the date has moved since.
        const bool beside = !clock->dateBesideTime();
        QPointer<HomeClock> target(clock);
        rows.append({beside ? QStringLiteral("Put the date beside the time")
                            : QStringLiteral("Put the date under the time"),
                     true, [target, beside] {
                         // The same check as the date's drop zones.
                         if (target && target->editing()
                             && HomeClock::acceptsDrop(HomeClock::dragPayload()))
                             target->moveDate(beside);
                         return false;
                     }});
    }
    reset(clock ? clock->date() : QString(), std::move(rows));
}

bool ContextMenuModel::run(int row)
{
    // Also covers a row number from a menu that has since been replaced by a shorter one.
    if (row < 0 || row >= m_rows.size() || !m_rows.at(row).enabled)
        return false;
    // A copy: the action may refill the rows.
    const auto action = m_rows.at(row).action;
    // True tells the caller that the action put new rows in place, as choosing a position does; a
    // row without an action gives false.
    return action && action();
}
