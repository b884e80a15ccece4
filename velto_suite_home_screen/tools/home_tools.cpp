/*
 * Turns taps on tools and top buttons into host requests, and turns the host's toggle map into the
 * icons, labels and colours that views show. Values set ahead of the host sit in one ToolStates
 * object per HomeScreenState, so HomeTools, ToolView and TopButtonView on the same state read the
 * same values. An action writes there first, the changed signal reaches the views through the
 * connections made in follow, and refresh compares new values with the stored ones before it
 * signals. Names arrive as strings and are parsed on entry; an unknown one gives an empty or false
 * result, or no action.
 */
#include "tools/home_tools.h"

#include "common/home_log.h"
#include "common/host_channel.h"
#include "edit_mode/edit_mode.h"
#include "tools/tools_rules.h"

#include <velto/engine/async_call.h>

#include <QColor>
#include <QTimer>

using namespace velto::engine;

// Starts from the current host map, so a first rebuild that brings an equal map leaves pending
// values alone. The state is the QObject parent and so owns this object.
ToolStates::ToolStates(HomeScreenState *state)
    : QObject(state), m_state(state), m_reported(state->states())
{
    // Must equal the name that of() searches for, or each lookup would create another object with
    // its own pending values.
    setObjectName(QStringLiteral("toolStates"));
    connect(state, &HomeScreenState::rebuilt, this, &ToolStates::onRebuilt);
}

ToolStates *ToolStates::of(HomeScreenState *state)
{
    if (!state)
        return nullptr;
    if (auto *found
        = state->findChild<ToolStates *>(QStringLiteral("toolStates"), Qt::FindDirectChildrenOnly))
        return found;
    return new ToolStates(state);
}

QMap<QString, bool> ToolStates::shown() const
{
    QMap<QString, bool> states = m_state->states();
    // Pending values win over the host's: with torch false in the host's map and torch true
    // pending, the result holds torch true.
    for (auto it = m_pending.begin(); it != m_pending.end(); ++it)
        states.insert(it.key(), it.value());
    return states;
}

void ToolStates::show(const QString &toggle, bool on)
{
    m_pending.insert(toggle, on);
    Q_EMIT changed();
}

void ToolStates::onRebuilt()
{
    // A new map from the host replaces whatever was shown ahead of it.
    if (m_state->states() == m_reported)
        return;
    // Stored even when nothing is pending, so that a later show() is measured against the newest
    // map.
    m_reported = m_state->states();
    // Pending values go as a whole: a host map in which only wifi changed also ends a pending
    // torch value.
    if (!m_pending.isEmpty()) {
        m_pending.clear();
        Q_EMIT changed();
    }
}

QList<QMetaObject::Connection> HomeTools::follow(HomeScreenState *state)
{
    return {connect(ToolStates::of(state), &ToolStates::changed, this, &HomeTools::notify)};
}

ToolStates *HomeTools::shared() const
{
    return ToolStates::of(state());
}

QMap<QString, bool> HomeTools::states() const
{
    return state() ? shared()->shown() : QMap<QString, bool>();
}

bool HomeTools::toolOn(HomeTool tool) const
{
    return ::toolOn(states(), tool);
}

bool HomeTools::toolOn(const QString &tool) const
{
    const auto parsed = parseName<HomeTool>(tool);
    return parsed && toolOn(*parsed);
}

QString HomeTools::toolIcon(const QString &tool) const
{
    const auto parsed = parseName<HomeTool>(tool);
    return parsed ? ::toolIcon(*parsed, toolOn(*parsed)) : QString();
}

QString HomeTools::toolLabel(const QString &tool) const
{
    const auto parsed = parseName<HomeTool>(tool);
    return parsed ? ::toolLabel(*parsed, toolOn(*parsed)) : QString();
}

QString HomeTools::topLabel(const QString &button) const
{
    const auto parsed = parseName<TopButton>(button);
    return parsed ? ::topLabel(*parsed, torchOn()) : QString();
}

QString HomeTools::topId(const QString &button)
{
    const auto parsed = parseName<TopButton>(button);
    return parsed ? topButtonId(*parsed) : QString();
}

QString HomeTools::topOf(const QString &id)
{
    const auto button = topButtonOf(id);
    return button ? nameOf(*button) : QString();
}

QString HomeTools::pickToolTitle() const
{
    return ::pickToolTitle();
}

QString HomeTools::pickToolSubtitle() const
{
    return state() ? ::pickToolSubtitle(pickToolChoices(state()->settings()->tools()).size())
                   : QString();
}

QVariantList HomeTools::pickToolItems() const
{
    QVariantList items;
    if (!state())
        return items;
    for (const ToolChoice &choice : pickToolChoices(state()->settings()->tools())) {
        // The value field carries the stored name, which addTool parses back into the tool.
        items.append(
                QVariantMap {{QStringLiteral("icon"), ::toolIcon(choice.tool, toolOn(choice.tool))},
                             {QStringLiteral("color"), choice.color},
                             {QStringLiteral("label"), choice.text},
                             {QStringLiteral("value"), nameOf(choice.tool)}});
    }
    return items;
}

void HomeTools::addTool(const QString &tool)
{
    if (const auto parsed = parseName<HomeTool>(tool); parsed && state())
        state()->settings()->addToolFromView(*parsed);
}

void HomeTools::removeTool(const QString &tool)
{
    if (const auto parsed = parseName<HomeTool>(tool); parsed && state())
        state()->settings()->removeToolFromView(*parsed);
}

// The flashlight flips its shown value and then asks the host; the other tools only send
// openSettings. A std::exception from the host call is caught and logged here, so it does not
// reach an awaiting caller.
QCoro::Task<> HomeTools::useTool(HomeTool tool)
{
    // Guarded pointers, because the state and its ToolStates child may be destroyed while the
    // coroutine is suspended.
    QPointer<HomeScreenState> home = state();
    if (!home)
        co_return;
    QPointer<ToolStates> shown = shared();
    bool reread = true;
    try {
        if (tool == HomeTool::Torch) {
            // Read through the pending values, so a second press before the host reports goes back
            // again: off, on, off.
            const bool old = toolOn(HomeTool::Torch);
            const bool next = !old;
            shown->show(nameOf(HomeTool::Torch), next);
            try {
                EncodableMap arguments;
                arguments.emplace(EncodableValue(std::string("on")), EncodableValue(next));
                co_await HostChannel::call(std::string("torch"),
                                           EncodableValue(std::move(arguments)),
                                           HostChannel::Failure::Say);
                // Reached only when the host call returned without throwing; the delayed reread is
                // then skipped.
                reread = false;
            } catch (const PlatformException &) {
                // Only the host's own refusal undoes the flip; a missing host keeps it.
                if (home && shown)
                    shown->show(nameOf(HomeTool::Torch), old);
                // Passed on to the outer handler, which logs it. The reread flag is still true, so
                // the toggle states are read again after the delay.
                throw;
            }
        } else {
            EncodableMap arguments;
            arguments.emplace(EncodableValue(std::string("which")),
                              EncodableValue(openSettingsWhich(tool).toStdString()));
            co_await HostChannel::call(std::string("openSettings"),
                                       EncodableValue(std::move(arguments)),
                                       HostChannel::Failure::Say);
        }
    } catch (const std::exception &error) {
        HOME_LOG(lcHome, "home: ", error.what());
    }
    // Runs after openSettings, whether it succeeded or threw, and after a torch call that threw.
    // The state is the timer's context object, so the callback does not run once the state is
    // destroyed.
    if (reread && home) {
        QTimer::singleShot(kStatesRereadMs, home, [home] {
            if (home)
                startUnawaited(home->readStates(), "readStates");
        });
    }
}

void HomeTools::useTool(const QString &tool)
{
    if (const auto parsed = parseName<HomeTool>(tool))
        startUnawaited(useTool(*parsed), "useTool");
}

void HomeTools::useTop(const QString &button)
{
    const auto parsed = parseName<TopButton>(button);
    if (!parsed || !state())
        return;
    switch (*parsed) {
    case TopButton::Torch:
        startUnawaited(useTool(HomeTool::Torch), "useTool");
        break;
    case TopButton::Refresh:
        startRefreshAndSay();
        break;
    case TopButton::AndroidSettings:
        HostChannel::send("openSettings",
                          EncodableMap {{EncodableValue("which"), EncodableValue("android")}});
        break;
    case TopButton::HomeSettings:
        Q_EMIT settingsPageRequested(installedIds(), state()->usageKnown());
        break;
    }
}

void HomeTools::settingsClosed(const QVariant &result)
{
    if (!state())
        return;
    // The type is tested first because QVariant::toBool also turns a non-empty string such as
    // "refresh" into true, which would start edit mode instead of the refresh.
    if (result.typeId() == QMetaType::Bool && result.toBool()) {
        EditMode edit;
        edit.setState(state());
        edit.startEdit();
    } else if (result.typeId() == QMetaType::QString
               && result.toString() == QLatin1String("refresh")) {
        startRefreshAndSay();
    }
}

// Needs a state, as it is used without a test; startRefreshAndSay checks for one before it calls.
QCoro::Task<> HomeTools::refreshAndSay()
{
    // The view may be destroyed while the refresh is awaited, so the guard is tested before the
    // closing signals are emitted.
    QPointer self(this);
    Q_EMIT snackBarShown(refreshingMessage());
    co_await state()->refresh(true);
    if (!self)
        co_return;
    Q_EMIT snackBarHidden();
    Q_EMIT snackBarShown(refreshedMessage());
}

void HomeTools::startRefreshAndSay()
{
    if (state())
        startUnawaited(refreshAndSay(), "refreshAndSay");
}

QStringList HomeTools::installedIds() const
{
    QStringList ids;
    if (!state())
        return ids;
    for (const AppPtr &app : state()->apps())
        ids.append(app->package);
    return ids;
}

QList<QMetaObject::Connection> ToolView::follow(HomeScreenState *state)
{
    return {connect(ToolStates::of(state), &ToolStates::changed, this, &ToolView::notify)};
}

void ToolView::setTool(const QString &tool)
{
    if (tool == m_tool)
        return;
    m_tool = tool;
    Q_EMIT toolChanged();
    // Needed besides toolChanged, since on, icon and label depend on the name as well as on the
    // toggle states.
    notify();
}

// Works out all three values before storing any, and stores each one before its signal, so a slot
// reads the new value. When wifi goes on, all three change; a wifiSettings tile keeps the same
// three.
void ToolView::refresh()
{
    const auto tool = parseName<HomeTool>(m_tool);
    const bool on = tool && state() && ::toolOn(ToolStates::of(state())->shown(), *tool);
    const QString icon = tool ? ::toolIcon(*tool, on) : QString();
    const QString label = tool ? ::toolLabel(*tool, on) : QString();
    if (on != m_on) {
        m_on = on;
        Q_EMIT onChanged();
    }
    if (icon != m_icon) {
        m_icon = icon;
        Q_EMIT iconChanged();
    }
    if (label != m_label) {
        m_label = label;
        Q_EMIT labelChanged();
    }
}

QList<QMetaObject::Connection> TopButtonView::follow(HomeScreenState *state)
{
    return {connect(ToolStates::of(state), &ToolStates::changed, this, &TopButtonView::notify)};
}

void TopButtonView::setButton(const QString &button)
{
    if (button == m_button)
        return;
    m_button = button;
    Q_EMIT buttonChanged();
    notify();
}

QString TopButtonView::entryId() const
{
    return HomeTools::topId(m_button);
}

void TopButtonView::refresh()
{
    const auto button = parseName<TopButton>(m_button);
    const bool torchOn = state() && ::toolOn(ToolStates::of(state())->shown(), HomeTool::Torch);
    const QString label = button ? ::topLabel(*button, torchOn) : QString();
    // Plain flags, not the optional itself: GCC's size optimisation reports an optional<bool>
    // held across the branches below as maybe uninitialised.
    bool settingsGlyph = false;
    bool androidGlyph = false;
    if (button) {
        // The optional tells whether there is a badge, its bool which one. HomeSettings yields
        // false, which is still a badge, so the optional must be tested and not its value.
        if (const auto android = settingsGlyphAndroid(*button)) {
            settingsGlyph = true;
            androidGlyph = *android;
        }
    }
    // Settings buttons keep an empty glyph and white here, so a torch toggle does not change their
    // look.
    const QString glyph = button && !settingsGlyph ? ::topGlyph(*button, torchOn) : QString();
    const QColor color
            = button && !settingsGlyph ? topGlyphColor(*button, torchOn) : QColor(Qt::white);
    if (label != m_label) {
        m_label = label;
        Q_EMIT labelChanged();
    }
    // Four properties share lookChanged, so all are stored before it is emitted. Lighting the
    // torch changes glyph and colour but gives one signal.
    if (glyph != m_glyph || color != m_color || settingsGlyph != m_settingsGlyph
        || androidGlyph != m_android) {
        m_glyph = glyph;
        m_color = color;
        m_settingsGlyph = settingsGlyph;
        m_android = androidGlyph;
        Q_EMIT lookChanged();
    }
}
