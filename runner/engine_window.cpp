#include "engine_window.h"

#include "native_plugins.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

#include <cstdio>
#include <ctime>

using velto::engine::EngineProject;
using velto::engine::ViewController;

EngineWindow::EngineWindow(EngineProject project) : m_project(std::move(project))
{
    setColor(QColor(0xFF12061C));
}

EngineWindow::~EngineWindow()
{
    // The engine and the app's items go before the window.
    m_view.reset();
}

bool EngineWindow::open(const QString &title, QPoint origin, QSize size)
{
    setTitle(title);
    setPosition(origin);
    resize(size);

    m_view = std::make_unique<ViewController>(size.width(), size.height(), m_project, this);
    if (!m_view->engine() || !m_view->view()) {
        m_error = m_view->errorString();
        m_view.reset();
        return false;
    }
    registerNativePlugins(m_view->engine());
    showNormalWhenReady();
    return true;
}

void EngineWindow::showNormalWhenReady()
{
    // A hidden window renders nothing, so it is shown fully transparent and made opaque once the
    // app's first screen is complete on screen: the user never sees an empty or half-built window.
    setOpacity(0.0);
    m_view->engine()->setFirstScreenCallback([this] {
        setOpacity(1.0);
        // For the start-up benchmark: when the complete first screen reached the screen.
        if (qEnvironmentVariableIsSet("VELTO_FIRST_FRAME_LOG")) {
            timespec now {};
            clock_gettime(CLOCK_MONOTONIC, &now);
            std::fprintf(stderr, "first-frame-monotonic-ns %lld\n",
                         static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
            std::fflush(stderr);
        }
        const QString icon = m_project.assetsPath() + QStringLiteral("/icon/app_icon.png");
        if (QFile::exists(icon)) {
            // The window keeps its icon decoded for as long as it lives: 256 pixels, plenty for
            // any place the desktop shows it, hold a quarter of the 512-pixel file's memory.
            QImageReader reader(icon, QByteArrayLiteral("png"));
            // Qt reads PNG itself; detecting the format would load every image-format plugin.
            reader.setAutoDetectImageFormat(false);
            const QSize natural = reader.size();
            if (natural.width() > 256 || natural.height() > 256)
                reader.setScaledSize(natural.scaled(256, 256, Qt::KeepAspectRatio));
            setIcon(QIcon(QPixmap::fromImage(reader.read())));
        }
    });
    show();
    m_view->engine()->forceRedraw();
}

bool EngineWindow::event(QEvent *event)
{
    if (event->type() == QEvent::Close && m_quitWhenClosed) {
        const bool handled = QQuickWindow::event(event);
        if (event->isAccepted())
            QCoreApplication::exit(0);
        return handled;
    }
    return QQuickWindow::event(event);
}
