#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <atomic>

#include <chrono>
#include <functional>

class QQmlEngine;
class QJSEngine;

// The first screen the user sees is the complete one: the cached tiles with their icons. The
// icons load off the UI thread beside the building of the views, so the first frame usually
// comes before they are drawn; while the screen is held, each image that starts loading is
// waited for, and the hold is released once a frame has been presented and no image of it is
// still loading, or after a cap, so that a slow disk never keeps the window back.
class FirstScreen : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool waiting READ waiting NOTIFY waitingChanged)

public:
    // The views and the entry share one: this Qt builds a singleton that can be built without
    // arguments itself, one per engine, and calls `create` only for one that cannot.
    explicit FirstScreen(QObject *parent);
    static FirstScreen *instance();
    static FirstScreen *create(QQmlEngine *, QJSEngine *);

    // Holds the screen: `release` runs once, on this thread. Its argument says whether the frame
    // just presented already shows the complete screen (every waited image settled before that
    // frame was synchronized), or whether the next frame will.
    void hold(std::function<void(bool shown)> release, std::chrono::milliseconds cap);
    // The window synchronized a frame with its views: called on the render thread, while this
    // thread waits, before the frame is drawn.
    void frameSynchronized() { m_synchronized.fetch_add(1, std::memory_order_relaxed); }
    int framesSynchronized() const { return m_synchronized.load(std::memory_order_relaxed); }
    // The frame that was the `frame`th synchronized is on screen: the views its polish built
    // have asked for their images by now.
    void framePresented(int frame);

    bool waiting() const { return bool(m_release); }
    // An image item (its `source` and `status`), waited for while the screen is held if it is
    // still loading; any image may be handed over, at any time.
    Q_INVOKABLE void waitFor(QObject *image);
    int pending() const { return int(m_pending.size()); }

Q_SIGNALS:
    void waitingChanged();

private Q_SLOTS:
    void statusMoved();

private:
    void settled(QObject *image);
    void check();
    void finish(bool shown = false);

    std::function<void(bool)> m_release;
    bool m_presented = false;
    std::atomic_int m_synchronized {0};
    // The frames synchronized when the last waited image settled: a frame synchronized after
    // that shows it.
    int m_settledBefore = 0;
    QSet<QObject *> m_pending;
    QTimer m_cap;
    QElapsedTimer m_since;
};
