/*
 * Turns the home settings into the texts and numbers that the settings page shows, and hands the
 * page's edits back to them. No setting is copied here: getters read HomeSettings at each call,
 * and its changed signal is passed on so that bindings read again. The installed ids and the usage
 * flag are set from outside and announced separately, through openedWithChanged. A slider drag is
 * a run of setScale calls closed by scaleEnd. The badges row keeps one flag, refreshed by an
 * asynchronous check.
 */
#include "settings/settings_page_state.h"

#include "app/home_screen_state.h"
#include "common/host_channel.h"
#include "search/search_row_rules.h"

#include <velto_notification_access/velto_notification_access.h>

#include <QGuiApplication>

#include <algorithm>

SettingsPageState::SettingsPageState(QObject *parent) : QObject(parent)
{
    setSettings(&HomeSettings::instance());
}

void SettingsPageState::setInstalledIds(const QStringList &ids)
{
    if (m_installedIds == ids)
        return;
    m_installedIds = ids;
    Q_EMIT openedWithChanged();
}

void SettingsPageState::setUsageKnown(bool known)
{
    if (m_usageKnown == known)
        return;
    m_usageKnown = known;
    Q_EMIT openedWithChanged();
}

void SettingsPageState::setSettings(HomeSettings *settings)
{
    if (m_settings == settings)
        return;
    // Without this, a replaced store would go on triggering changed. On the first call the
    // connection is still empty and disconnecting it does nothing.
    disconnect(m_connection);
    m_settings = settings;
    if (settings)
        m_connection = connect(settings, &HomeSettings::changed, this, &SettingsPageState::changed);
    Q_EMIT settingsChanged();
    // The texts and sizes notify through changed, not settingsChanged, so a new store has to raise
    // both.
    Q_EMIT changed();
}

int SettingsPageState::hiddenCount() const
{
    return m_settings ? int(m_settings->hidden().size()) : 0;
}

QString SettingsPageState::hiddenSubtitle() const
{
    const int count = hiddenCount();
    if (count == 0)
        return QStringLiteral("No apps hidden");
    return QString::number(count) + QStringLiteral(" hidden. Hide apps with Edit, top right.");
}

QString SettingsPageState::usageSubtitle() const
{
    return m_usageKnown ? QStringLiteral("Allowed: sorts and automatic bars use all app use")
                        : QStringLiteral("Not allowed: they count only apps opened from here");
}

double SettingsPageState::appScale() const
{
    // With no settings the preview icon gets the smallest size, 56 * 0.6 = 33.6.
    return m_settings ? m_settings->appScale() : kScaleMin;
}

QString SettingsPageState::webSearchEngine() const
{
    return m_settings ? m_settings->webSearchEngine() : SearchRowRules::defaultEngineTemplate();
}

QString SettingsPageState::webSearchEngineName() const
{
    return SearchRowRules::engineName(webSearchEngine());
}

QVariantList SettingsPageState::webSearchEngines()
{
    QVariantList engines;
    for (const SearchRowRules::SearchEngine &engine : SearchRowRules::knownEngines())
        engines.append(QVariantMap {{QStringLiteral("name"), engine.name},
                                    {QStringLiteral("urlTemplate"), engine.urlTemplate}});
    return engines;
}

bool SettingsPageState::setWebSearchEngine(const QString &urlTemplate)
{
    return m_settings && m_settings->setWebSearchEngineFromView(urlTemplate.trimmed());
}

void SettingsPageState::setTopButton(const QString &which, bool value)
{
    if (!m_settings)
        return;
    const QVariant on(value);
    // An invalid QVariant marks a button to leave alone, which keeps it distinct from a valid
    // false. "torch" with false passes (false, invalid, invalid, invalid); an unknown name passes
    // four invalid ones.
    const QVariant unchanged;
    m_settings->setTopButtonsFromView(which == QLatin1String("torch") ? on : unchanged,
                                      which == QLatin1String("refresh") ? on : unchanged,
                                      which == QLatin1String("edit") ? on : unchanged,
                                      which == QLatin1String("androidSettings") ? on : unchanged);
}

void SettingsPageState::setClock(bool value)
{
    if (m_settings)
        m_settings->setClockFromView(value);
}

void SettingsPageState::setBadges(bool value)
{
    if (m_settings)
        m_settings->setBadgesFromView(value);
}

void SettingsPageState::setScale(double value)
{
    // Out-of-range values are pulled to the nearest limit: 2.0 becomes 1.6 and 0.3 becomes 0.6.
    if (m_settings)
        m_settings->sizes(std::nullopt, std::nullopt, std::clamp(value, kScaleMin, kScaleMax));
}

void SettingsPageState::scaleEnd()
{
    if (m_settings)
        m_settings->saveFromView();
}

void SettingsPageState::showAll()
{
    if (m_settings && showAllEnabled())
        m_settings->showAllFromView();
}

void SettingsPageState::askUsage() const
{
    HostChannel::send("askUsage");
}

void SettingsPageState::homeSettings() const
{
    HostChannel::send("homeSettings");
}

QCoro::Task<> SettingsPageState::restoreDefaultBars()
{
    // The page can be destroyed or given other settings while the restore is suspended, so the
    // coroutine holds its own guarded pointers and its own set of ids, and touches no member after
    // the wait.
    QPointer self(this);
    QPointer<HomeSettings> settings = m_settings;
    if (!settings)
        co_return;
    const QSet<QString> installed(m_installedIds.begin(), m_installedIds.end());
    try {
        co_await settings->restoreDefaultBars(installed);
    } catch (...) {
        // The row did nothing: the user is told, and the failure still goes to the log.
        HostNotices::instance()->sayUnavailable();
        throw;
    }
    if (self)
        Q_EMIT defaultBarsRestored(restoredMessage());
}

void SettingsPageState::startRestoreDefaultBars()
{
    startUnawaited(restoreDefaultBars(), "restoreDefaultBars");
}

BadgesTileState::BadgesTileState(QObject *parent) : QObject(parent)
{
    if (qGuiApp) {
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) {
                    if (state == Qt::ApplicationActive)
                        startUnawaited(check(), "BadgesTile.check");
                });
    }
    // The signal above reports only changes of state, so the first answer has to be asked for
    // here; until it arrives, access reads false.
    startUnawaited(check(), "BadgesTile.check");
}

QCoro::Task<> BadgesTileState::check()
{
    QPointer self(this);
    const bool granted = co_await VeltoNotificationAccess::hasAccess();
    // The order matters: m_access may be read only once self is known to be alive.
    if (!self || granted == m_access)
        co_return;
    m_access = granted;
    Q_EMIT accessChanged();
}

void BadgesTileState::accessRequested()
{
    // The lambda captures nothing, because the closure is gone at the end of this statement while
    // its coroutine may still be suspended.
    startUnawaited([]() -> QCoro::Task<> { co_await VeltoNotificationAccess::hasAccess(); }(),
                   "BadgesTile.hasAccess");
}
