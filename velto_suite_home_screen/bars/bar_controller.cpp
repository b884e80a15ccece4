/*
 * Turns stored bars into the entries the views draw, and turns drags and edits back into changed
 * bar records. For display, a bar's ids are resolved against the top buttons and the catalogue and
 * laid out as start, middle and end. A drop is measured at once but waits in m_pendingDrops until
 * the drag is over; storeDrop() then writes the target bar first and the source bar second. The
 * editing methods take a bar as a map and return a changed map, which reaches the settings only
 * through addBar() or putBar().
 */
#include "bars/bar_controller.h"
#include "common/connections.h"

#include "bars/bar_rules.h"
#include "common/home_log.h"
#include "common/home_time.h"
#include "common/logged_task.h"
#include "tools/home_tools.h"
#include "tools/tools_rules.h"

#include <icon_glyphs.h>

#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QTimer>

namespace {

const QString kTop = QStringLiteral("top");
const QString kApp = QStringLiteral("app");

std::optional<BarKind> kindNamed(const QVariant &name)
{
    // QML passes undefined or null when no kind is chosen; both give nullopt here instead of being
    // parsed as text.
    if (!name.isValid() || name.isNull())
        return std::nullopt;
    return parseName<BarKind>(name.toString());
}

// The kind menu's glyphs (names in the kit's glyph table) and colours.
struct KindLook {
    BarKind kind;
    const char *icon;
    const char *colour;
};
// The order of this table is the order of the rows in the kind menu, since kindItems() walks it
// from the top.
constexpr KindLook kKindLooks[] = {
        {BarKind::Custom, "tune", "#7B1FA2"},
        {BarKind::Often, "trending_up", "#F4511E"},
        {BarKind::Recent, "history", "#3949AB"},
};

} // namespace

void startLogged(QCoro::Task<> task)
{
    // The task is a parameter of a lambda that captures nothing, so it lives in the coroutine's
    // own frame and survives suspension. A capture would die with the temporary lambda. The catch
    // is what lets callers that cannot await, such as the QML forms, start a task and still get
    // its failure logged.
    [](QCoro::Task<> running) -> QCoro::Task<> {
        try {
            co_await std::move(running);
        } catch (const std::exception &e) {
            HOME_LOG(lcHome, "home: ", QString::fromUtf8(e.what()));
        }
    }(std::move(task));
}

BarController::BarController(QObject *parent) : HomeStateView(parent)
{
}

QList<QMetaObject::Connection> BarController::follow(HomeScreenState *state)
{
    // The base class keeps these connections with its own and drops them all when another state is
    // set, so the sender here is only ever the current state.
    return {
            connect(state, &HomeScreenState::dragChanged, this, &BarController::notify),
            connect(state, &HomeScreenState::dragChanged, this,
                    [this] {
                        // Handles drops that arrived while the drag was still running. The zero
                        // timer puts the work off until control is back in the event loop, after
                        // the handlers of the drag's end have returned.
                        if (!m_pendingDrops.isEmpty() && this->state()
                            && !this->state()->dragging())
                            QTimer::singleShot(0, this, &BarController::runPendingDrops);
                    }),
            // A top button on a bar is named by what a press does now.
            connect(ToolStates::of(state), &ToolStates::changed, this, &BarController::notify),
    };
}

std::optional<QuickBar> BarController::barById(const QString &id) const
{
    if (!settings())
        return std::nullopt;
    // The result is a copy taken at this moment. It can be held across a co_await, but it does not
    // follow later changes, so code that resumes and needs the current bar has to look it up
    // again.
    for (const QuickBar &bar : settings()->bars()) {
        if (bar.id == id)
            return bar;
    }
    return std::nullopt;
}

std::optional<BarController::Entry> BarController::resolve(const QString &id) const
{
    // Top button ids are tried first and need no state, so they resolve even before one is set; an
    // app id needs the state's catalogue.
    if (const auto button = topButtonOf(id))
        return Entry {id, nullptr, button};
    if (state()) {
        if (AppPtr app = state()->appNamed(id))
            return Entry {id, app, std::nullopt};
    }
    return std::nullopt;
}

int BarController::fitFor(const QuickBar &bar, double width) const
{
    return BarRules::fitFor(bar, width);
}

QList<AppPtr> BarController::barApps(const QuickBar &bar, int fit) const
{
    if (!state())
        return {};
    // The hidden set goes into the rules along with the sorted apps, because which apps an
    // automatic bar shows depends on its kind, the fit and the use records together.
    const QStringList hidden = settings()->hidden();
    return BarRules::barApps(bar, fit, state()->sorted(state()->apps(), BarRules::sortOf(bar.kind)),
                             QSet<QString>(hidden.begin(), hidden.end()),
                             [this](const QString &package) { return state()->useOf(package); });
}

BarController::Contents BarController::contents(const QuickBar &bar, int fit) const
{
    Contents contents;
    // An automatic bar computes its middle from the catalogue and never reads its stored lists
    // here; a custom bar does the opposite and leaves start empty.
    if (BarRules::isAutomatic(bar)) {
        // Pinned ends show whatever the hidden set, the use records or `skip` say, as long as
        // the catalogue has the app.
        const auto pinned = [this](const std::optional<QString> &package) -> std::optional<Entry> {
            if (!package || !state())
                return std::nullopt;
            if (AppPtr app = state()->appNamed(*package))
                return Entry {*package, app, std::nullopt};
            return std::nullopt;
        };
        if (const auto left = pinned(bar.pinLeft))
            contents.start.append(*left);
        for (const AppPtr &app : barApps(bar, fit))
            contents.middle.append(Entry {app->package, app, std::nullopt});
        if (const auto right = pinned(bar.pinRight))
            contents.end.append(*right);
        return contents;
    }
    // Unknown ids show nothing but stay in the record, so they come back with their app.
    for (const QString &id : bar.packages) {
        if (const auto entry = resolve(id))
            contents.middle.append(*entry);
    }
    // The right group is stored from the edge inwards, while end runs from left to right, hence
    // the reverse walk. A stored right list of A, B, C is drawn as C, B, A, with A at the edge.
    for (auto it = bar.right.crbegin(); it != bar.right.crend(); ++it) {
        if (const auto entry = resolve(*it))
            contents.end.append(*entry);
    }
    return contents;
}

QCoro::Task<> BarController::removeFromBar(QString barId, QString entry)
{
    const auto bar = barById(barId);
    if (!bar)
        co_return;
    // No value means there is nothing to take off, so neither a write nor entryRemoved follows.
    const auto changed = BarRules::removedFrom(*bar, entry);
    if (!changed)
        co_return;
    // Named before the change: an app may be listed under its label only while on a bar.
    const QString name = entryInfo(entry).value(QStringLiteral("title")).toString();
    // The bar is recorded as it was before the write, since this map is what an undo stores again.
    const QVariantMap before = HomeSettings::barToVariant(*bar);
    co_await settings()->putBar(*changed);
    Q_EMIT entryRemoved(barId, name, before);
}

QCoro::Task<> BarController::dropOnBar(QuickBar bar, QString entry, double x, double width)
{
    if (!settings())
        co_return;
    // The stored bar, not the view's copy: an earlier drop may have changed it meanwhile.
    const QuickBar current = barById(bar.id).value_or(bar);
    co_await settings()->putBar(BarRules::droppedOn(current, entry, x, width));
}

std::optional<double> BarController::localX(const QString &barId, QPointF scenePos,
                                            double grabOffsetX, double *width) const
{
    // The pointer is null both for a bar that never registered an area and for one whose item has
    // been destroyed. Callers then give up the drop or hover, and width is left untouched.
    const QPointer<QQuickItem> area = m_barKeys.value(barId);
    if (!area)
        return std::nullopt;
    *width = area->width();
    return BarRules::dropX(area->mapFromScene(scenePos).x(), grabOffsetX);
}

QCoro::Task<> BarController::acceptDrop(QString barId, QString entry, QPointF scenePos,
                                        double grabOffsetX)
{
    if (!state())
        co_return;
    // The hover mark is cleared before anything can fail, so it does not linger when the position
    // cannot be worked out.
    state()->setHoverBar(std::nullopt);
    double width = 0;
    const auto x = localX(barId, scenePos, grabOffsetX, &width);
    if (!x)
        co_return;
    co_await storeDrop(barId, entry, *x, width, state()->barDrag());
}

QCoro::Task<> BarController::storeDrop(QString barId, QString entry, double x, double width,
                                       std::optional<HomeScreenState::BarDrag> source)
{
    const auto bar = barById(barId);
    if (!bar)
        co_return;
    // The controller may be destroyed while the write is awaited; self tells whether its members
    // may still be used afterwards.
    QPointer<BarController> self(this);
    co_await dropOnBar(*bar, entry, x, width);
    // Moving within one bar only re-places the entry; from another bar it leaves that bar,
    // after the drop is stored so that both changes are written in turn.
    if (self && source && source->bar != barId)
        co_await removeFromBar(source->bar, source->entry);
}

QCoro::Task<> BarController::entryDragEnded(bool accepted)
{
    if (!state())
        co_return;
    // Read before setBarDrag() clears it below. An accepted drop needs nothing more from here, as
    // drop() has already put its own copy of the source in the pending record.
    const auto source = state()->barDrag();
    state()->setDragging(false);
    state()->setBarDrag(std::nullopt);
    // Let go where nothing takes it: the entry leaves its bar.
    if (!accepted && source)
        co_await removeFromBar(source->bar, source->entry);
}

QString BarController::topLabel(TopButton button) const
{
    // Without a state the flashlight counts as off, so its label is still defined.
    return ::topLabel(button,
                      state() && ::toolOn(ToolStates::of(state())->shown(), HomeTool::Torch));
}

int BarController::fitFor(const QVariantMap &bar, double width) const
{
    const auto parsed = HomeSettings::barFromVariant(bar);
    // A map that does not parse as a bar gives a fit of 1, as an unknown id does in rowFit(), so
    // views always get a usable number.
    return parsed ? fitFor(*parsed, width) : 1;
}

int BarController::rowFit(const QString &barId, double available) const
{
    const auto bar = barById(barId);
    if (!bar)
        return 1;
    // Edit mode narrows the row, so the same bar at the same width can have a smaller fit while
    // editing.
    return fitFor(*bar, BarRules::rowWidth(available, state() && state()->editing()));
}

bool BarController::isCustom(const QString &barId) const
{
    const auto bar = barById(barId);
    return bar && !BarRules::isAutomatic(*bar);
}

QString BarController::hintFor(const QString &barId) const
{
    const auto bar = barById(barId);
    return bar ? BarRules::hint(*bar) : QString();
}

QString BarController::captionFor(const QString &barId) const
{
    const auto bar = barById(barId);
    return bar ? BarRules::caption(*bar) : QString();
}

QString BarController::dropLabelFor(const QString &barId) const
{
    const auto bar = barById(barId);
    if (!bar || !state())
        return {};
    // hoverBar() is optional: with no bar hovered the comparison is false for each id, and the
    // label is the one for a bar that is not under the pointer.
    return BarRules::dropLabel(*bar, state()->hoverBar() == barId, state()->hoverRight());
}

bool BarController::acceptsEntry(const QString &barId, const QString &entry) const
{
    const auto bar = barById(barId);
    return bar && state() && BarRules::accepts(*bar, entry, state()->editing());
}

void BarController::setBarKey(const QString &barId, QQuickItem *area)
{
    // Registering again replaces the former area, which a view needs when its item is created
    // anew. The weak pointer leaves ownership of the item with its scene.
    m_barKeys.insert(barId, area);
}

void BarController::hoverAt(const QString &barId, QPointF scenePos, double grabOffsetX)
{
    // Automatic bars are never marked as hovered, because their entries are computed and a side to
    // drop on has no meaning there.
    if (!state() || !isCustom(barId))
        return;
    double width = 0;
    const auto x = localX(barId, scenePos, grabOffsetX, &width);
    if (!x)
        return;
    const bool right = BarRules::onRightThird(*x, width);
    // Hover positions arrive with each pointer move, so the state is touched only when the bar or
    // the side changes.
    if (state()->hoverBar() != barId || state()->hoverRight() != right) {
        state()->setHoverBar(barId);
        state()->setHoverRight(right);
    }
}

void BarController::leaveBar(const QString &barId)
{
    // Only the bar that is marked may clear the mark. If the pointer has already entered bar B
    // when bar A reports its leave, B stays marked.
    if (state() && state()->hoverBar() == barId)
        state()->setHoverBar(std::nullopt);
}

void BarController::drop(const QString &barId, const QString &entry, QPointF scenePos,
                         double grabOffsetX)
{
    if (!state())
        return;
    state()->setHoverBar(std::nullopt);
    double width = 0;
    // Position and width are taken now, while the area is laid out as the user sees it; by the
    // time the drop is stored, the bars may have moved.
    const auto x = localX(barId, scenePos, grabOffsetX, &width);
    if (!x)
        return;
    // The drop is stored once the drag has ended: storing it redraws the bars, and the view
    // that started the drag must outlive the drag.
    m_pendingDrops.append({barId, entry, *x, width, state()->barDrag()});
    // If the drag is already over, no further drag change can be relied on to start the queue, so
    // it is started here.
    if (!state()->dragging())
        QTimer::singleShot(0, this, &BarController::runPendingDrops);
}

void BarController::runPendingDrops()
{
    // The list is emptied before any work starts. A second timer then finds nothing and no drop is
    // stored twice, and a drop added meanwhile goes into the fresh list.
    const QList<PendingDrop> drops = std::exchange(m_pendingDrops, {});
    for (const PendingDrop &drop : drops)
        startLogged(storeDrop(drop.barId, drop.entry, drop.x, drop.width, drop.source));
}

void BarController::removeFromBar(const QVariant &barId, const QVariant &entry)
{
    startLogged(removeFromBar(barId.toString(), entry.toString()));
}

void BarController::entryDragStarted(const QString &barId, const QString &entry)
{
    if (!state())
        return;
    // Both marks belong together: dragging holds back the storing of drops, and the bar drag names
    // the bar and entry to take off later. entryDragEnded() resets both.
    state()->setDragging(true);
    state()->setBarDrag(HomeScreenState::BarDrag {barId, entry});
}

void BarController::entryDragEnded(const QVariant &accepted)
{
    startLogged(entryDragEnded(accepted.toBool()));
}

double BarController::grabOffsetOf(QObject *source) const
{
    if (!source)
        return 0;
    // A drag started by Drag.dragType Automatic names the attached Drag object as its source;
    // other sources carry the offset as their attached Drag.hotSpot.
    const QVariant direct = source->property("hotSpot");
    // The attached object has hotSpot as a plain property, so this read settles that case; an
    // ordinary item falls through to the lookup below.
    if (direct.isValid())
        return direct.toPointF().x();
    QQmlContext *context = qmlContext(source);
    if (!context)
        return 0;
    // The name "Drag.hotSpot" refers to an attached type, which can only be resolved through the
    // imports of a QML context. Objects created outside QML have none, and their offset is 0.
    const QQmlProperty hotSpot(source, QStringLiteral("Drag.hotSpot"), context);
    return hotSpot.isValid() ? hotSpot.read().toPointF().x() : 0;
}

QString BarController::payloadOf(QObject *source) const
{
    QQmlContext *context = source ? qmlContext(source) : nullptr;
    if (!context)
        return {};
    const QQmlProperty mimeData(source, QStringLiteral("Drag.mimeData"), context);
    if (!mimeData.isValid())
        return {};
    // Only the plain text entry is read; a source without it gives an empty string.
    return mimeData.read().toMap().value(QStringLiteral("text/plain")).toString();
}

QString BarController::topLabelOf(const QString &entry) const
{
    const auto button = topButtonOf(entry);
    return button ? topLabel(*button) : QString();
}

QVariantMap BarController::barMap(const QString &barId) const
{
    const auto bar = barById(barId);
    return bar ? HomeSettings::barToVariant(*bar) : QVariantMap();
}

QString BarController::addButtonText(bool top) const
{
    return QStringLiteral("Add Quick Launch Bar ")
            + (top ? QStringLiteral("at the top") : QStringLiteral("at the bottom"));
}

QVariantMap BarController::newBar(bool top, const QString &kind) const
{
    // The id is the current time in microseconds written as digits, so bars made one after another
    // by hand get different ids. An unknown kind name gives a custom bar. Nothing is stored until
    // the map is passed to addBar().
    return HomeSettings::barToVariant(
            BarRules::newBar(QString::number(HomeTime::micros()), top,
                             parseName<BarKind>(kind).value_or(BarKind::Custom)));
}

QVariantList BarController::kindItems(const QVariant &current) const
{
    const auto chosen = kindNamed(current);
    QVariantList items;
    for (const KindLook &look : kKindLooks) {
        QVariantMap item {
                {QStringLiteral("icon"), velto::IconGlyphs::glyphOf(QLatin1String(look.icon))},
                {QStringLiteral("color"), QString::fromLatin1(look.colour)},
                {QStringLiteral("label"), labelOf(look.kind)},
                {QStringLiteral("value"), nameOf(look.kind)}};
        // With no current kind, chosen is empty and equals none of the kinds, so no row gets the
        // check mark.
        if (chosen == look.kind)
            item.insert(QStringLiteral("trailing"), QStringLiteral("check"));
        items.append(item);
    }
    return items;
}

QVariantMap BarController::withKind(const QVariantMap &bar, const QString &kind) const
{
    const auto parsed = HomeSettings::barFromVariant(bar);
    const auto chosen = parseName<BarKind>(kind);
    // Either failure returns the map exactly as it came, so a dialog keeps its working copy rather
    // than losing it.
    if (!parsed || !chosen)
        return bar;
    return HomeSettings::barToVariant(parsed->copyWith({.kind = *chosen}));
}

QVariantMap BarController::withLists(const QVariantMap &bar, const QStringList &packages,
                                     const QStringList &right) const
{
    const auto parsed = HomeSettings::barFromVariant(bar);
    if (!parsed)
        return bar;
    // The automatic fields stay in the record, offered again if the bar turns automatic.
    return HomeSettings::barToVariant(
            parsed->copyWith({.kind = BarKind::Custom, .packages = packages, .right = right}));
}

void BarController::addBar(const QVariantMap &bar)
{
    if (settings())
        settings()->addBarFromView(bar);
}

void BarController::putBar(const QVariantMap &bar)
{
    if (settings())
        settings()->putBarFromView(bar);
}

void BarController::removeBar(const QString &barId)
{
    // The stored bar is handed over, not a view's copy, so whatever the settings do with the map
    // rests on the latest record. An unknown id does nothing.
    if (const auto bar = barById(barId))
        settings()->removeBarFromView(HomeSettings::barToVariant(*bar));
}

double BarController::autoStartNumber(const QVariantMap &bar, double width) const
{
    const auto parsed = HomeSettings::barFromVariant(bar);
    return parsed ? BarRules::autoStartNumber(*parsed, width) : 1;
}

QString BarController::numberText(double number) const
{
    return BarRules::numberText(number);
}

QString BarController::fitText(int fit) const
{
    return BarRules::fitText(fit);
}

bool BarController::moreThanFit(int fit, double number) const
{
    return BarRules::moreThanFit(fit, number);
}

int BarController::roundedNumber(double number) const
{
    return BarRules::roundedNumber(number);
}

double BarController::shownNumber(const QVariantMap &startBar, int fit, const QVariant &moved) const
{
    const auto start = HomeSettings::barFromVariant(startBar);
    // The slider's position has to be told apart from "not moved yet": 0 is a real number, while
    // undefined and null become nullopt.
    const bool wasMoved = moved.isValid() && !moved.isNull();
    return BarRules::shownNumber(start ? start->cap : 0, fit,
                                 wasMoved ? std::optional<double>(moved.toDouble()) : std::nullopt);
}

QString BarController::pinLabel(const QVariant &package) const
{
    // The label is looked up at each call, so a pin whose app comes back shows its name again
    // without any change to the bar.
    const AppPtr app = state() && package.isValid() && !package.isNull()
            ? state()->appNamed(package.toString())
            : nullptr;
    return app ? app->label : QStringLiteral("None");
}

QVariantMap BarController::withPin(const QVariantMap &bar, bool left, const QString &package) const
{
    const auto parsed = HomeSettings::barFromVariant(bar);
    if (!parsed)
        return bar;
    // Only the chosen end is filled in, so the pin at the other end is not part of the change.
    QuickBarChanges changes;
    (left ? changes.pinLeft : changes.pinRight) = package;
    return HomeSettings::barToVariant(parsed->copyWith(changes));
}

QVariantMap BarController::autoSaved(const QVariantMap &bar, double number, double width,
                                     const QVariantMap &startBar) const
{
    const auto parsed = HomeSettings::barFromVariant(bar);
    if (!parsed)
        return bar;
    // The fit comes from the edited bar, while the starting number below comes from the bar as the
    // dialog opened, both at the same width. Given both, savedCap() can compare the number now
    // with the one first shown.
    const int fit = BarRules::fitFor(*parsed, width);
    // Without a start bar, or with one that does not parse, the cap is worked out from the number
    // and the fit alone.
    const auto start = startBar.isEmpty() ? std::nullopt : HomeSettings::barFromVariant(startBar);
    const int cap = start
            ? BarRules::savedCap(number, fit, start->cap, BarRules::autoStartNumber(*start, width))
            : BarRules::savedCap(number, fit);
    return HomeSettings::barToVariant(parsed->copyWith({.cap = cap}));
}

QVariantList BarController::appsAZ() const
{
    QVariantList list;
    if (!state())
        return list;
    // The hidden set is not consulted here, so a hidden app can be picked too.
    for (const AppPtr &app : state()->sorted(state()->apps(), AppSort::Az)) {
        list.append(QVariantMap {{QStringLiteral("package"), app->package},
                                 {QStringLiteral("label"), app->label},
                                 {QStringLiteral("iconUrl"), app->iconUrl()}});
    }
    return list;
}

QVariantMap BarController::entryInfo(const QString &entry) const
{
    // The id, kind, label and title are set on each path; iconUrl exists only for apps and topName
    // only for top buttons, so views should check the kind before reading those two.
    QVariantMap info {{QStringLiteral("id"), entry}};
    const auto resolved = resolve(entry);
    if (resolved && resolved->button) {
        info.insert(QStringLiteral("kind"), kTop);
        info.insert(QStringLiteral("label"), topLabel(*resolved->button));
        // Lists name the button itself ("Flashlight"); its label says what a press does now.
        info.insert(QStringLiteral("title"), labelOf(*resolved->button));
        info.insert(QStringLiteral("topName"), nameOf(*resolved->button));
    } else if (resolved && resolved->app) {
        info.insert(QStringLiteral("kind"), kApp);
        info.insert(QStringLiteral("label"), resolved->app->label);
        info.insert(QStringLiteral("title"), resolved->app->label);
        info.insert(QStringLiteral("iconUrl"), resolved->app->iconUrl());
    } else {
        // An app no longer installed: its raw id is all there is to show.
        info.insert(QStringLiteral("kind"), QStringLiteral("unknown"));
        info.insert(QStringLiteral("label"), entry);
        info.insert(QStringLiteral("title"), entry);
    }
    return info;
}

QVariantList BarController::addRows(const QStringList &chosen, const QStringList &right) const
{
    QVariantList rows;
    const auto onList
            = [&](const QString &id) { return chosen.contains(id) || right.contains(id); };
    // Top buttons do not depend on the catalogue, so they are listed even when there is no state.
    for (TopButton button : allValues<TopButton>()) {
        if (!onList(topButtonId(button)))
            rows.append(entryInfo(topButtonId(button)));
    }
    if (!state())
        return rows;
    // The app is already at hand, so its row is built directly instead of being looked up again by
    // id. The keys must stay the same as those entryInfo() gives an app, because the top button
    // rows above come from there and the list shows both.
    for (const AppPtr &app : state()->sorted(state()->apps(), AppSort::Az)) {
        if (!onList(app->package))
            rows.append(QVariantMap {{QStringLiteral("id"), app->package},
                                     {QStringLiteral("kind"), kApp},
                                     {QStringLiteral("label"), app->label},
                                     {QStringLiteral("title"), app->label},
                                     {QStringLiteral("iconUrl"), app->iconUrl()}});
    }
    return rows;
}
