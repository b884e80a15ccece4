#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

// The one banner slot of the application. Banners are drawn by NotificationBar.qml; this object
// decides whether a show replaces, keeps or is dropped, and remembers which banner is on screen.
class NotificationBarModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString shownText READ shownText NOTIFY shownChanged)
    Q_PROPERTY(QObject *shownEntry READ shownEntry NOTIFY shownChanged)

public:
    static constexpr int minimumTime = 1000;
    static constexpr int maximumTime = 4000;
    static constexpr int timePerCodeUnit = 100;

    // No default argument: this Qt builds a singleton type that can be built without arguments
    // itself, one per engine, and calls `create` only for one that cannot.
    explicit NotificationBarModel(QObject *parent);

    // One process-wide slot, shared by every engine and by C++ callers.
    static NotificationBarModel *instance();
    static NotificationBarModel *create(QQmlEngine *, QJSEngine *);

    // Countdown time of a non-sticky banner: 100 ms per UTF-16 code unit within 1 to 4 s.
    Q_INVOKABLE static int timeFor(const QString &text);

    // True when a banner with this text is on screen: showing it again must leave it alone.
    Q_INVOKABLE bool isShowing(const QString &text) const;

    // Makes entry the banner on screen, removing the previous one at once.
    Q_INVOKABLE void take(QObject *entry, const QString &text);

    // A banner left the screen (dismissed or timed out); clears the slot if it was the shown one.
    Q_INVOKABLE void closed(QObject *entry);

    QString shownText() const { return m_shownText; }
    QObject *shownEntry() const { return m_shownEntry.data(); }

Q_SIGNALS:
    void shownChanged();

private:
    void removeEntry(QObject *entry);

    QPointer<QObject> m_shownEntry;
    QString m_shownText;
};

// The countdown of one banner. Ticks every 250 ms; each tick takes 250 ms off the remaining
// time and ends the countdown once nothing is left. tick() is public so that the stepping can
// be driven without waiting on the clock.
class CountdownState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int duration READ duration WRITE setDuration NOTIFY durationChanged)
    Q_PROPERTY(int left READ left NOTIFY leftChanged)
    Q_PROPERTY(bool paused READ paused NOTIFY pausedChanged)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
    Q_PROPERTY(bool shownOnScreen READ onScreen WRITE setOnScreen NOTIFY onScreenChanged)
    Q_PROPERTY(int seconds READ seconds NOTIFY leftChanged)
    Q_PROPERTY(QString secondsText READ secondsText NOTIFY leftChanged)
    Q_PROPERTY(QString accessibleText READ accessibleText NOTIFY accessibleTextChanged)

public:
    static constexpr int tickInterval = 250;

    explicit CountdownState(QObject *parent = nullptr);

    int duration() const { return m_duration; }
    void setDuration(int duration);
    int left() const { return m_left; }
    bool paused() const { return m_paused; }
    bool running() const { return m_ticker.isActive(); }
    bool onScreen() const { return m_onScreen; }
    void setOnScreen(bool onScreen);

    // Remaining whole seconds, rounded up: 1350 ms reads 2.
    int seconds() const;
    QString secondsText() const;
    QString accessibleText() const;

    Q_INVOKABLE void run();
    Q_INVOKABLE void toggle();
    Q_INVOKABLE void tick();

Q_SIGNALS:
    void durationChanged();
    void leftChanged();
    void pausedChanged();
    void runningChanged();
    void onScreenChanged();
    void accessibleTextChanged();
    void done();

private:
    void stopTicker();

    QTimer m_ticker;
    int m_duration = 0;
    int m_left = 0;
    bool m_leftRead = false;
    bool m_paused = false;
    bool m_onScreen = true;
};
