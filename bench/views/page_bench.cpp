// Frame timings of the home page on the real state with a made-up catalogue:
//   page_bench show N          shows the page with N apps until closed (for screenshots)
//   page_bench bench N         prints keystroke-to-frame and scrolling/paging frame times
// Run under a display (Xvfb with OpenGL for the figures).
#include "views_fixture.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Stats {
    double median = 0;
    double p95 = 0;
};

Stats statsOf(std::vector<double> v)
{
    if (v.empty())
        return {};
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v[std::min(v.size() - 1, size_t(v.size() * 0.95))]};
}

// Runs `change`, then waits for the next swapped frame; milliseconds between the two.
double toNextFrame(QQuickWindow &window, const std::function<void()> &change)
{
    QEventLoop loop;
    QElapsedTimer timer;
    auto connection
            = QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
    QTimer::singleShot(2000, &loop, &QEventLoop::quit);
    timer.start();
    change();
    window.update();
    loop.exec();
    QObject::disconnect(connection);
    return timer.nsecsElapsed() / 1e6;
}

void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

QQuickItem *named(QObject *root, const char *name)
{
    return root->findChild<QQuickItem *>(QString::fromLatin1(name));
}

} // namespace

int main(int argc, char **argv)
{
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QGuiApplication app(argc, argv);
    const QString mode = argc > 1 ? QString::fromLatin1(argv[1]) : QStringLiteral("show");
    const int count = argc > 2 ? std::atoi(argv[2]) : 40;

    ViewsFixture fixture;
    QStringList labels;
    static const char *words[] = {"Lo", "Ra", "Ven", "Ti", "Ko", "Mar", "Zel", "Qui", "Do", "Fen"};
    static const char *kinds[]
            = {"Editor", "Viewer", "Player", "Manager", "Studio", "Notes", "Maps"};
    for (int i = 0; i < count; ++i)
        labels.append(QStringLiteral("%1%2 %3 %4")
                              .arg(QLatin1String(words[i % 10]),
                                   QLatin1String(words[(i / 10) % 10]), QLatin1String(kinds[i % 7]))
                              .arg(i));
    fixture.setApps(labels);

    QQuickWindow window;
    window.setTitle(QStringLiteral("Velto Suite Home Screen"));
    window.resize(1280, 720);
    window.setColor(QColor(0x12, 0x06, 0x1C));
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine, QUrl(QStringLiteral(PAGE_WINDOW_QML)));
    QObject *root = component.beginCreate(engine.rootContext());
    if (!root) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 2;
    }
    auto *item = qobject_cast<QQuickItem *>(root);
    item->setParentItem(window.contentItem());
    item->setSize(window.size());
    QObject::connect(&window, &QQuickWindow::widthChanged, item,
                     [&] { item->setSize(window.size()); });
    QObject::connect(&window, &QQuickWindow::heightChanged, item,
                     [&] { item->setSize(window.size()); });
    component.completeCreate();
    window.show();

    QObject *state = root->property("state").value<QObject *>();
    QObject *page = root->property("page").value<QObject *>();
    QObject *layout = page->property("layout").value<QObject *>();
    QElapsedTimer wait;
    wait.start();
    while (layout->property("listedCount").toInt() < count && wait.elapsed() < 60000)
        settle(50);
    if (mode == QLatin1String("show"))
        return app.exec();

    settle(500);
    // Keystrokes: type "ra", then a third letter, then delete back, repeatedly.
    std::vector<double> keys;
    const QStringList texts = {QStringLiteral("r"),     QStringLiteral("ra"),
                               QStringLiteral("ra "),   QStringLiteral("ra e"),
                               QStringLiteral("ra ed"), QStringLiteral("ra e"),
                               QStringLiteral("ra "),   QStringLiteral("ra"),
                               QStringLiteral("r"),     QString()};
    for (int round = 0; round < 6; ++round)
        for (const QString &text : texts)
            keys.push_back(toNextFrame(window, [&] { state->setProperty("search", text); }));

    // Paging the pinned block.
    std::vector<double> paging;
    QQuickItem *pages = named(root, "appPages");
    const int pageCount
            = pages ? pages->property("geometry").value<QObject *>()->property("pages").toInt() : 0;
    for (int i = 0; pages && i < 40; ++i) {
        const int to = (i % std::max(1, pageCount));
        paging.push_back(toNextFrame(window, [&] {
            QMetaObject::invokeMethod(pages, "showPage", Q_ARG(QVariant, to));
        }));
        for (int f = 0; f < 8; ++f)
            paging.push_back(toNextFrame(window, [] {}));
    }

    // Scrolling the grid: unpin All Apps, then move the view a little every frame.
    QMetaObject::invokeMethod(layout, "requestPin", Q_ARG(QString, QStringLiteral("apps")));
    settle(500);
    std::vector<double> scrolling;
    QQuickItem *grid = named(root, "appGrid");
    for (int i = 0; grid && i < 300; ++i) {
        const double y = (i % 150) * 40.0 - (i % 150 == 0 ? 0 : 0);
        scrolling.push_back(toNextFrame(window, [&] { grid->setProperty("contentY", y); }));
    }
    // The floor: a frame with nothing changed on the same window.
    std::vector<double> idle;
    for (int i = 0; i < 60; ++i)
        idle.push_back(toNextFrame(window, [] {}));

    const auto k = statsOf(keys), p = statsOf(paging), s = statsOf(scrolling), f = statsOf(idle);
    std::printf("apps %d  graphics %s\n", count,
                qPrintable(QString::number(int(window.rendererInterface()->graphicsApi()))));
    std::printf("%-28s %9s %9s %9s\n", "", "median ms", "p95 ms", "x floor");
    std::printf("%-28s %9.2f %9.2f %9s\n", "floor (frame, no change)", f.median, f.p95, "1.00");
    std::printf("%-28s %9.2f %9.2f %9.2f\n", "keystroke to next frame", k.median, k.p95,
                k.median / f.median);
    std::printf("%-28s %9.2f %9.2f %9.2f\n", "paging pinned block", p.median, p.p95,
                p.median / f.median);
    std::printf("%-28s %9.2f %9.2f %9.2f\n", "scrolling grid", s.median, s.p95,
                s.median / f.median);
    return 0;
}
