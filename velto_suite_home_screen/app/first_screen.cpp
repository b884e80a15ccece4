#include "app/first_screen.h"

#include <QJSEngine>
#include <QLoggingCategory>
#include <QMetaProperty>
#include <QUrl>

// Off unless asked for ("velto.app.firstscreen.debug=true"): how the first screen came.
Q_LOGGING_CATEGORY(lcFirstScreen, "velto.app.firstscreen", QtInfoMsg)

namespace {
// Image::Loading in the status of Qt Quick's image items.
constexpr int kLoading = 2;

bool isLoading(const QObject *image)
{
    return image->property("status").toInt() == kLoading;
}

// Only an image that is still on its way holds the screen: one already drawn or failed has
// nothing left to wait for, and one with no file (the generic glyph instead) never loads.
bool worthWaitingFor(const QObject *image)
{
    return !image->property("source").toUrl().isEmpty() && isLoading(image);
}
} // namespace

FirstScreen::FirstScreen(QObject *parent) : QObject(parent)
{
}

FirstScreen *FirstScreen::instance()
{
    static auto *screen = new FirstScreen(nullptr);
    return screen;
}

FirstScreen *FirstScreen::create(QQmlEngine *, QJSEngine *)
{
    FirstScreen *screen = instance();
    QJSEngine::setObjectOwnership(screen, QJSEngine::CppOwnership);
    return screen;
}

void FirstScreen::hold(std::function<void(bool)> release, std::chrono::milliseconds cap)
{
    m_release = std::move(release);
    m_presented = false;
    m_settledBefore = 0;
    m_pending.clear();
    m_cap.setSingleShot(true);
    m_cap.disconnect(this);
    connect(&m_cap, &QTimer::timeout, this, [this] { finish(); });
    m_cap.start(cap);
    m_since.start();
    Q_EMIT waitingChanged();
}

void FirstScreen::framePresented(int frame)
{
    if (!waiting())
        return;
    m_presented = true;
    if (m_pending.isEmpty())
        finish(frame > m_settledBefore);
}

void FirstScreen::waitFor(QObject *image)
{
    if (!waiting() || !image || m_pending.contains(image) || !worthWaitingFor(image))
        return;
    const QMetaObject *meta = image->metaObject();
    const QMetaProperty status = meta->property(meta->indexOfProperty("status"));
    if (!status.hasNotifySignal())
        return;
    m_pending.insert(image);
    // Either way out counts: the image loaded, failed, or went with its view.
    connect(image, &QObject::destroyed, this, [this, image] { settled(image); });
    connect(image, status.notifySignal(), this,
            staticMetaObject.method(staticMetaObject.indexOfSlot("statusMoved()")));
}

void FirstScreen::statusMoved()
{
    QObject *image = sender();
    if (image && !isLoading(image)) {
        disconnect(image, nullptr, this, nullptr);
        settled(image);
    }
}

void FirstScreen::settled(QObject *image)
{
    if (m_pending.remove(image)) {
        m_settledBefore = framesSynchronized();
        check();
    }
}

void FirstScreen::check()
{
    if (waiting() && m_presented && m_pending.isEmpty())
        finish();
}

void FirstScreen::finish(bool shown)
{
    if (!m_release)
        return;
    qCDebug(lcFirstScreen, "complete after %d ms: %s%s", int(m_since.elapsed()),
            m_pending.isEmpty() ? "every icon drawn" : "capped, icons still loading",
            shown ? ", on screen" : "");
    m_cap.stop();
    for (QObject *image : std::as_const(m_pending))
        disconnect(image, nullptr, this, nullptr);
    m_pending.clear();
    const auto release = std::exchange(m_release, {});
    Q_EMIT waitingChanged();
    release(shown);
}
