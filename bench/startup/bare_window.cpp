// The floor our start-up is compared with: a bare Qt Quick Controls window (Material style,
// 1280 x 720, one GridView), shown the same way as the home screen (transparent until its first
// frame), reporting when its first frame is on screen.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>

#include <cstdio>
#include <ctime>

static long long monotonicNs()
{
    timespec ts {};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QQmlApplicationEngine engine;
    engine.loadData(R"(
import QtQuick
import QtQuick.Controls
ApplicationWindow {
    width: 1280; height: 720; visible: true; opacity: 0
    title: "Bare"
    GridView {
        anchors.fill: parent
        cellWidth: 96; cellHeight: 96
        model: 300
        delegate: Label { text: "App " + index }
    }
}
)");
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    if (!window)
        return 1;
    QObject::connect(
            window, &QQuickWindow::frameSwapped, window,
            [window] {
                static bool first = true;
                if (!first)
                    return;
                first = false;
                window->setOpacity(1.0);
                std::fprintf(stderr, "first-frame-monotonic-ns %lld\n", monotonicNs());
                std::fflush(stderr);
            },
            Qt::QueuedConnection);
    return app.exec();
}
