/*
 * Derives the home page's layout from the state, its settings and the window height, computing
 * each value when it is read. Signals of the state, the settings and the app list all lead to
 * notify(), which reads the properties again and announces those that differ from m_values. Height
 * entries live in the settings as the user left them; shownHeight() cuts them to the room
 * available, and both the views and the drag operations work from that cut height. A drag runs
 * through heightDragStarted(), heightDragged() and heightDragEnded(), and the last of these starts
 * the save. Without a state the getters fall back to defaults.
 */
#include "app/home_layout.h"
#include "common/connections.h"

#include "app/layout_rules.h"
#include "catalogue/app_info.h"
#include "common/host_channel.h"
#include "search/search_row_rules.h"
#include "tiles/tile_rules.h"

#include <QMetaProperty>
#include <QQuickWindow>

#include <algorithm>

using velto::engine::EncodableMap;

namespace {
// Gives nullopt for a name that is no section; the callers then do nothing or return a neutral
// value such as -1 or an empty string.
std::optional<HomeSection> sectionNamed(const QString &name)
{
    return parseName<HomeSection>(name);
}
} // namespace

void HomeLayout::setState(HomeScreenState *state)
{
    if (m_state == state)
        return;
    // The connections reach the old state's settings and list model as well as the state itself,
    // so they are dropped by their stored handles before the new ones are made.
    disconnectAll(m_connections);
    m_state = state;
    if (state) {
        const auto update = [this] { notify(); };
        m_connections = {
                connect(state, &HomeScreenState::rebuilt, this, update),
                connect(state, &HomeScreenState::editingChanged, this, update),
                connect(state, &HomeScreenState::searchChanged, this, update),
                connect(state->settings(), &HomeSettings::changed, this, update),
                connect(state->listedAppsModel(), &HomeListModel::countChanged, this, update),
        };
    }
    // Emitted here because notify() leaves the `state` property out. A null state also gets this
    // far, so the properties drop to their defaults.
    Q_EMIT stateChanged();
    notify();
}

void HomeLayout::setWindowHeight(double height)
{
    if (m_windowHeight == height)
        return;
    m_windowHeight = height;
    // Emits windowHeightChanged too, since windowHeight is one of the properties read there, along
    // with the heights that depend on it.
    notify();
}

void HomeLayout::notify()
{
    const QMetaObject *meta = metaObject();
    const int stateIndex = meta->indexOfProperty("state");
    QList<int> signalsToEmit;
    // Starting at propertyOffset() leaves out the properties inherited from QObject. `sorts` is
    // constant and has no notify signal, so it is skipped below.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (i == stateIndex || !property.hasNotifySignal())
            continue;
        const QVariant value = property.read(this);
        auto known = m_values.find(i);
        // The first pass finds no stored values and so announces every property it reads. Later, a
        // count going from 40 to 12 emits listedCountChanged, while an unchanged scale stays
        // silent.
        if (known != m_values.end() && known.value() == value)
            continue;
        m_values.insert(i, value);
        if (!signalsToEmit.contains(property.notifySignalIndex()))
            signalsToEmit.append(property.notifySignalIndex());
    }
    // Signals go out after all values are stored, so a handler that leads back into notify()
    // compares against a finished reading and does not announce the same change again.
    for (const int signal : std::as_const(signalsToEmit))
        meta->method(signal).invoke(this, Qt::DirectConnection);
}

HomeSettings *HomeLayout::settings() const
{
    // m_state is a QPointer and turns null when the state is destroyed, so callers check this
    // result or m_state before using the settings.
    return m_state ? m_state->settings() : nullptr;
}

bool HomeLayout::editing() const
{
    return m_state && m_state->editing();
}

bool HomeLayout::searching() const
{
    return m_state && SearchRowRules::searching(m_state->search());
}

double HomeLayout::scale() const
{
    return settings() ? settings()->appScale() : 0.6;
}

double HomeLayout::tileSize() const
{
    return TileRules::appTileSize(scale());
}

double HomeLayout::cellWidth() const
{
    return TileRules::cellWidth(scale());
}

double HomeLayout::cellHeight() const
{
    return TileRules::cellHeight(scale());
}

QVariantList HomeLayout::bars(bool top) const
{
    QVariantList list;
    // A search hides the bars except in edit mode. The empty lists also shrink keptHeight(), which
    // gives the bars' rows to the sections meanwhile.
    if (!settings() || (searching() && !editing()))
        return list;
    for (const QuickBar &bar : settings()->bars()) {
        if (bar.top == top)
            list.append(HomeSettings::barToVariant(bar));
    }
    return list;
}

bool HomeLayout::clockShown() const
{
    // A search hides the clock even in edit mode, unlike the bars.
    return settings() && settings()->showClock() && !searching();
}

bool HomeLayout::clockPinned() const
{
    // A pin counts only while the section is shown, so pinnedBoxShown() turns false during a
    // search although the stored pins stay.
    return clockShown() && settings()->clockPinned();
}

bool HomeLayout::widgetsShown() const
{
    // Edit mode shows the widgets even when they are switched off, but a state without a suite has
    // none to show.
    return m_state && m_state->suite() && (settings()->showWidgets() || editing()) && !searching();
}

bool HomeLayout::widgetsPinned() const
{
    return widgetsShown() && settings()->widgetsPinned();
}

bool HomeLayout::appsPinned() const
{
    return settings() && settings()->appsPinned();
}

double HomeLayout::heightLimit() const
{
    return LayoutRules::heightLimit(m_windowHeight);
}

double HomeLayout::appsHeight() const
{
    return heightOf(QStringLiteral("apps"));
}

int HomeLayout::listedCount() const
{
    return m_state ? m_state->listedAppsModel()->count() : 0;
}

QString HomeLayout::allAppsTitle() const
{
    return TileRules::allAppsTitle(listedCount(), searching());
}

QString HomeLayout::sort() const
{
    return settings() ? settings()->sortName() : nameOf(AppSort::Az);
}

QString HomeLayout::sortCaption() const
{
    return TileRules::sortCaption(labelOf(settings() ? settings()->sort() : AppSort::Az));
}

QString HomeLayout::hiddenSubtitle() const
{
    return LayoutRules::hiddenSubtitle(settings() ? int(settings()->hidden().size()) : 0);
}

bool HomeLayout::usageRowShown() const
{
    // The row is for the time when the usage is not known and the chosen order depends on it; the
    // alphabetical orders do not need it.
    if (!m_state || m_state->usageKnown())
        return false;
    const AppSort current = settings()->sort();
    return current == AppSort::Recent || current == AppSort::Often;
}

QVariantList HomeLayout::sorts() const
{
    QVariantList list;
    for (AppSort value : allValues<AppSort>())
        list.append(QVariantMap {{QStringLiteral("name"), nameOf(value)},
                                 {QStringLiteral("value"), static_cast<int>(value)},
                                 {QStringLiteral("label"), labelOf(value)}});
    return list;
}

QString HomeLayout::sectionLabel(const QString &section) const
{
    const auto value = sectionNamed(section);
    return value ? labelOf(*value) : QString();
}

bool HomeLayout::isPinned(const QString &section) const
{
    const auto value = sectionNamed(section);
    return value && settings() && settings()->pinned(*value);
}

QString HomeLayout::pinTooltip(const QString &section) const
{
    return LayoutRules::pinTooltip(sectionLabel(section), isPinned(section));
}

void HomeLayout::requestPin(const QString &section)
{
    const auto value = sectionNamed(section);
    if (!value || !settings())
        return;
    const bool pin = !settings()->pinned(*value);
    // Unpinning never asks.
    if (!pin) {
        setPinned(*value, false);
        return;
    }
    // Visible means switched on: edit mode does not count.
    QStringList unpinnedAbove;
    // Relies on allValues() giving the sections in page order. Pinning the apps with an unpinned
    // clock and pinned widgets, both switched on, collects just the clock's label.
    for (HomeSection above : allValues<HomeSection>()) {
        if (above == *value)
            break;
        // Anything that is not the clock is taken for the widgets, which holds as long as the apps
        // section comes last and is never above another.
        const bool visible = above == HomeSection::Clock
                ? settings()->showClock()
                : m_state->suite() && settings()->showWidgets();
        if (visible && !settings()->pinned(above))
            unpinnedAbove.append(labelOf(above));
    }
    if (const auto question = LayoutRules::pinQuestion(labelOf(*value), unpinnedAbove)) {
        // Nothing is pinned yet. The section's name goes with the question so that the view can
        // hand it back to confirmPin().
        Q_EMIT pinQuestionAsked(section, question->title, question->message);
        return;
    }
    setPinned(*value, true);
}

void HomeLayout::confirmPin(const QString &section)
{
    if (const auto value = sectionNamed(section))
        setPinned(*value, true);
}

void HomeLayout::setPinned(HomeSection section, bool pinned)
{
    if (settings())
        startUnawaited(settings()->setPinned(section, pinned), "setPinned");
}

double HomeLayout::heightOf(const QString &section) const
{
    const auto value = sectionNamed(section);
    if (!value || !settings())
        return -1;
    // QML has no optional double, so -1 stands for an automatic height as well as for an unknown
    // section or missing settings.
    return shownHeight(*value).value_or(-1);
}

// Uses settings() unchecked, so callers must make sure it is not null.
std::optional<double> HomeLayout::shownHeight(HomeSection section) const
{
    const auto entry = settings()->heightOf(section);
    if (!entry)
        return std::nullopt;
    // The sections drawn one above the other with an entry, in page order; the bars take their
    // rows of the window as well.
    QList<HomeSection> drawn;
    QList<double> heights;
    // `drawn` and `heights` grow together, so an index into one fits the other. With an automatic
    // clock, widgets at 300 and apps at 500, heights is [300, 500] and the apps are at index 1.
    for (HomeSection each : allValues<HomeSection>()) {
        if (const auto height = settings()->heightOf(each); sectionDrawn(each) && height) {
            drawn.append(each);
            heights.append(*height);
        }
    }
    const qsizetype at = drawn.indexOf(section);
    // A section that is not drawn, such as the clock during a search, competes for no room, so its
    // entry is returned uncut.
    if (at < 0)
        return entry;
    return LayoutRules::cappedHeights(heights, m_windowHeight, keptHeight()).at(at);
}

bool HomeLayout::sectionDrawn(HomeSection section) const
{
    switch (section) {
    case HomeSection::Clock:
        return clockShown();
    case HomeSection::Widgets:
        return widgetsShown();
    case HomeSection::Apps:
        return true;
    }
    return false;
}

double HomeLayout::keptHeight() const
{
    // Each bar counts as one row of cells: two top bars and one bottom bar keep three cell heights
    // on top of the constant.
    return LayoutRules::kKeptForControls
            + cellHeight() * double(topBars().size() + bottomBars().size());
}

double HomeLayout::dragLimit(HomeSection section) const
{
    // The room the other sections leave, never more than the single-section limit.
    double others = 0;
    // Sections with an automatic height count as 0 here. In a window of 900 with 260 kept and
    // another section at 200, 440 remains, or heightLimit() if that is smaller.
    for (HomeSection each : allValues<HomeSection>()) {
        if (each != section && sectionDrawn(each))
            others += shownHeight(each).value_or(0);
    }
    return std::min(heightLimit(), m_windowHeight - keptHeight() - others);
}

QString HomeLayout::heightHandleText(const QString &section) const
{
    return LayoutRules::heightHandleText(heightOf(section) >= 0);
}

void HomeLayout::heightDragStarted(const QString &section, double measured)
{
    const auto value = sectionNamed(section);
    // Only a section with an automatic height needs a start value, so that the drag continues from
    // the height on screen. An existing entry is left alone, and a measured height of -1 is
    // unknown and not stored.
    if (!value || !settings() || settings()->heightOf(*value) || measured < 0)
        return;
    settings()->setHeight(*value, measured);
}

void HomeLayout::heightDragged(const QString &section, double movement)
{
    const auto value = sectionNamed(section);
    if (!value || !settings())
        return;
    // Moves from the drawn height, not the stored one: an entry of 800 drawn at 500 is dragged
    // from 500, so the handle responds at once. The new entry is the base of the next call, so
    // `movement` is the step since the previous one.
    settings()->setHeight(
            *value, LayoutRules::draggedHeight(shownHeight(*value), movement, dragLimit(*value)));
}

void HomeLayout::heightDragEnded()
{
    // Saved once per gesture; the moves before it only change the settings in memory.
    if (settings())
        startUnawaited(settings()->save(), "save");
}

void HomeLayout::heightReset(const QString &section)
{
    const auto value = sectionNamed(section);
    if (!value || !settings())
        return;
    // Removing the entry makes the height automatic again. There is no end of a gesture to wait
    // for, so the save starts right away.
    settings()->setHeight(*value, std::nullopt);
    startUnawaited(settings()->save(), "save");
}

void HomeLayout::appInfo(const QString &package) const
{
    // The host's record is shown in a sheet of the view's (appInfoShown).
    QPointer<QObject> receiver(const_cast<HomeLayout *>(this));
    // Without a state the app is passed as null and the package name alone identifies it.
    startUnawaited(AppInfo::show(receiver, package, m_state ? m_state->appNamed(package) : nullptr),
                   "appInfo");
}

void HomeLayout::openAppFolder(const QString &package) const
{
    AppInfo::openFolder(package);
}

void HomeLayout::askUsage() const
{
    HostChannel::send("askUsage");
}

void HomeLayout::closePopups(QQuickItem *context) const
{
    // A missing context, or an item not yet in a window, closes nothing.
    QQuickWindow *window = context ? context->window() : nullptr;
    if (!window)
        return;
    // Popups are objects of the window's item tree, not items; their type is private to Qt,
    // so they are found by class name and closed through their invokable close().
    const auto objects = window->findChildren<QObject *>();
    for (QObject *object : objects) {
        // Popups that are already closed are also among the window's objects; `opened` leaves them
        // out.
        if (object->inherits("QQuickPopup") && object->property("opened").toBool())
            QMetaObject::invokeMethod(object, "close");
    }
}
