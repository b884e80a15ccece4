/*
 * Keeps at most one banner in a process-wide slot and runs the countdown that ends a banner's
 * stay. take() hands the slot to a new banner and removes the old one, while closed() empties it
 * only for the banner it still holds. CountdownState steps its remaining time in tick(), called by
 * its timer or directly, and emits done() at the end.
 */
#include "notification_bar_model.h"

#include <algorithm>

NotificationBarModel::NotificationBarModel(QObject *parent) : QObject(parent)
{
}

NotificationBarModel *NotificationBarModel::instance()
{
    // Created on first use and never deleted, so pointers to it stay valid until the process ends.
    static auto *slot = new NotificationBarModel(nullptr);
    return slot;
}

NotificationBarModel *NotificationBarModel::create(QQmlEngine *, QJSEngine *)
{
    NotificationBarModel *slot = instance();
    // Without this an engine could delete the slot that other engines still share.
    QJSEngine::setObjectOwnership(slot, QJSEngine::CppOwnership);
    return slot;
}

int NotificationBarModel::timeFor(const QString &text)
{
    // QString counts UTF-16 code units, which is what the time is measured in.
    const qint64 ms = qint64(text.size()) * timePerCodeUnit;
    // 5 code units give 500 ms, raised to 1000; 25 give 2500; 60 give 6000, cut to 4000.
    return int(std::clamp<qint64>(ms, minimumTime, maximumTime));
}

bool NotificationBarModel::isShowing(const QString &text) const
{
    // The guarded pointer turns null if the banner was destroyed without closed(), so leftover
    // text does not match.
    return m_shownEntry && text == m_shownText;
}

void NotificationBarModel::take(QObject *entry, const QString &text)
{
    // The slot changes hands before the old banner is removed, so a closed() call from that banner
    // no longer matches and cannot clear its successor.
    QObject *old = m_shownEntry.data();
    m_shownEntry = entry;
    m_shownText = text;
    if (old && old != entry)
        removeEntry(old);
    Q_EMIT shownChanged();
}

void NotificationBarModel::closed(QObject *entry)
{
    if (!entry || entry != m_shownEntry.data())
        return;
    m_shownEntry.clear();
    m_shownText.clear();
    Q_EMIT shownChanged();
}

void NotificationBarModel::removeEntry(QObject *entry)
{
    // The entry is a QML banner; it knows how to take itself off its overlay.
    if (entry->metaObject()->indexOfMethod("remove()") >= 0)
        QMetaObject::invokeMethod(entry, "remove");
    else
        entry->deleteLater();
}

CountdownState::CountdownState(QObject *parent) : QObject(parent)
{
    m_ticker.setInterval(tickInterval);
    m_ticker.setTimerType(Qt::PreciseTimer);
    connect(&m_ticker, &QTimer::timeout, this, &CountdownState::tick);
}

void CountdownState::setDuration(int duration)
{
    if (m_duration == duration)
        return;
    m_duration = duration;
    // The remaining time is taken from the duration only until the countdown has started.
    if (!m_leftRead) {
        m_left = duration;
        Q_EMIT leftChanged();
        Q_EMIT accessibleTextChanged();
    }
    Q_EMIT durationChanged();
}

void CountdownState::setOnScreen(bool onScreen)
{
    if (m_onScreen == onScreen)
        return;
    m_onScreen = onScreen;
    // The remaining time is kept; coming back on screen does not restart the ticker, run() does.
    if (!onScreen)
        stopTicker();
    Q_EMIT onScreenChanged();
}

int CountdownState::seconds() const
{
    return m_left <= 0 ? 0 : (m_left + 999) / 1000;
}

QString CountdownState::secondsText() const
{
    return QString::number(seconds()) + QLatin1Char('s');
}

QString CountdownState::accessibleText() const
{
    const QString text = QString::number(seconds()) + QStringLiteral(" seconds left");
    return m_paused ? QStringLiteral("Paused, ") + text : text;
}

void CountdownState::run()
{
    m_leftRead = true;
    const bool wasRunning = m_ticker.isActive();
    // Restarting makes the next tick wait a full interval, even if the ticker was already active.
    m_ticker.stop();
    m_ticker.start();
    if (!wasRunning)
        Q_EMIT runningChanged();
}

void CountdownState::toggle()
{
    m_paused = !m_paused;
    Q_EMIT pausedChanged();
    Q_EMIT accessibleTextChanged();
    if (m_paused)
        stopTicker();
    else
        run();
}

void CountdownState::tick()
{
    if (!m_onScreen)
        return;
    m_leftRead = true;
    const int remaining = m_left - tickInterval;
    // From 1000 the ticks leave 750, 500 and 250; the fourth finds nothing left and ends the
    // countdown.
    if (remaining > 0) {
        m_left = remaining;
        Q_EMIT leftChanged();
        Q_EMIT accessibleTextChanged();
        return;
    }
    stopTicker();
    Q_EMIT done();
}

void CountdownState::stopTicker()
{
    if (!m_ticker.isActive())
        return;
    m_ticker.stop();
    Q_EMIT runningChanged();
}
