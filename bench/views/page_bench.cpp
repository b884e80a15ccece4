// Frame timings of the home page on the real state with a made-up catalogue:
//   page_bench show N          shows the page with N apps until closed (for screenshots)
//   page_bench bench N         prints keystroke-to-frame and scrolling/paging frame times
//   page_bench keys N          types into the search field, prints keystroke-to-settled-frame
//   page_bench floor N         the same on the naive launcher of naive_launcher.qml
//   page_bench fill N          fills the first All Apps page again and again: the UI thread's
//                              CPU time and the heap it keeps per fill (the cost of the tiles)
// Run under a display (Xvfb with OpenGL for the figures). Every app has an icon file of its own.
#include "memory_policy.h"
#include "views_fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QStyleHints>
#include <QTimer>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <ctime>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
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

// Runs `change`, then waits until the window has drawn nothing new for a while (icons loaded
// after the change included); milliseconds from the change to the last frame it caused.
double toSettledFrame(QQuickWindow &window, const std::function<void()> &change)
{
    constexpr qint64 kQuietNs = 200'000'000;
    constexpr qint64 kLimitNs = 5'000'000'000;
    QElapsedTimer timer;
    std::atomic<qint64> lastSwap {-1};
    // Frames are swapped on the render thread: note the time there.
    auto connection = QObject::connect(
            &window, &QQuickWindow::frameSwapped, &window, [&] { lastSwap = timer.nsecsElapsed(); },
            Qt::DirectConnection);
    // Checked on a timer, not in a busy loop: the render thread needs the other core.
    QEventLoop loop;
    QTimer check;
    check.setInterval(10);
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        const qint64 now = timer.nsecsElapsed();
        const qint64 swapped = lastSwap;
        if ((swapped >= 0 && now - swapped >= kQuietNs) || now >= kLimitNs)
            loop.quit();
    });
    timer.start();
    change();
    window.update();
    check.start();
    loop.exec();
    QObject::disconnect(connection);
    return lastSwap / 1e6;
}

void sendKey(QQuickWindow &window, int key, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QGuiApplication::sendEvent(&window, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QGuiApplication::sendEvent(&window, &release);
}

// Types a few letters into the focused field and deletes them again, round after round; the
// keystroke-to-settled-frame times of every key.
std::vector<double> typeRounds(QQuickWindow &window, int rounds)
{
    std::vector<double> times;
    const QString word = QStringLiteral("ra ed");
    for (int round = 0; round < rounds; ++round) {
        for (const QChar c : word) {
            const int key = c == QLatin1Char(' ') ? int(Qt::Key_Space)
                                                  : int(Qt::Key_A) + (c.unicode() - 'a');
            times.push_back(toSettledFrame(window, [&] { sendKey(window, key, QString(c)); }));
        }
        for (qsizetype i = 0; i < word.size(); ++i)
            times.push_back(
                    toSettledFrame(window, [&] { sendKey(window, Qt::Key_Backspace, QString()); }));
    }
    return times;
}

// One 48 x 48 PNG per app, each of its own colour and shape, kept between runs.
QStringList iconFiles(int count)
{
    const QString dir = QDir::tempPath() + QStringLiteral("/velto-page-bench-icons");
    QDir().mkpath(dir);
    QStringList files;
    files.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QString file = QStringLiteral("%1/%2.png").arg(dir).arg(i);
        if (!QFileInfo::exists(file)) {
            QImage image(48, 48, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setBrush(QColor::fromHsv((i * 37) % 360, 160, 220));
            painter.setPen(Qt::NoPen);
            painter.drawRoundedRect(QRectF(4, 4, 40, 40), 4 + i % 16, 4 + i % 16);
            painter.setBrush(QColor::fromHsv((i * 91) % 360, 200, 120));
            painter.drawEllipse(QRectF(12 + i % 9, 12 + (i / 9) % 9, 16, 16));
            painter.end();
            image.save(file);
        }
        files.append(file);
    }
    return files;
}

void printTimes(const char *what, int count, const std::vector<double> &times)
{
    const auto s = statsOf(times);
    std::printf("%s apps %d keystroke-settled-ms median %.2f p95 %.2f n %zu\n", what, count,
                s.median, s.p95, times.size());
}

// The naive launcher: the same apps, icons and keystrokes.
int runFloor(QGuiApplication &app, const QStringList &labels, const QStringList &icons)
{
    QQuickWindow window;
    window.resize(1280, 720);
    QQmlEngine engine;
    QQmlComponent component(&engine, QUrl(QStringLiteral(NAIVE_LAUNCHER_QML)));
    QVariantList apps;
    apps.reserve(labels.size());
    for (qsizetype i = 0; i < labels.size(); ++i)
        apps.append(QVariantMap {{QStringLiteral("label"), labels[i]},
                                 {QStringLiteral("icon"), icons[i]}});
    QObject *root = component.beginCreate(engine.rootContext());
    if (!root) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 2;
    }
    component.setInitialProperties(root, {{QStringLiteral("apps"), apps}});
    auto *item = qobject_cast<QQuickItem *>(root);
    item->setParentItem(window.contentItem());
    item->setSize(window.size());
    component.completeCreate();
    window.show();
    settle(800);
    named(root, "searchField")->forceActiveFocus();
    settle(300);
    printTimes("floor", int(labels.size()), typeRounds(window, 6));
    Q_UNUSED(app);
    return 0;
}

double threadCpuMs()
{
    timespec ts {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

double heapInUseKiB()
{
#if defined(__GLIBC__)
    return mallinfo2().uordblks / 1024.0;
#else
    return 0;
#endif
}

// The first page's cells made again, round after round: the page drops its cells and fills
// again, as it fills at start. The UI thread's CPU time is steadier than the wall clock on a
// shared machine; the heap is what a filled page holds over an empty one.
int runFill(QObject *root)
{
    QQuickItem *pages = named(root, "appPages");
    // The pages are items of the pager's content, not its QObject children.
    QObject *first = nullptr;
    std::function<void(QQuickItem *)> find = [&](QQuickItem *item) {
        if (first)
            return;
        if (item->metaObject()->indexOfProperty("filled") >= 0
            && item->property("index").toInt() == 0 && item->property("filled").toBool()) {
            first = item;
            return;
        }
        for (QQuickItem *child : item->childItems())
            find(child);
    };
    if (pages)
        find(pages);
    if (!first) {
        std::fprintf(stderr, "page_bench: no filled first page\n");
        return 2;
    }
    std::vector<double> cpu, wall, heap;
    int cells = 0;
    for (int round = 0; round < 40; ++round) {
        first->setProperty("filled", false);
        settle(60);
        const double heapBefore = heapInUseKiB();
        QElapsedTimer timer;
        timer.start();
        const double before = threadCpuMs();
        const int made = pages->property("cellsMade").toInt();
        first->setProperty("filled", true);
        cells = pages->property("cellsMade").toInt() - made;
        cpu.push_back(threadCpuMs() - before);
        wall.push_back(timer.nsecsElapsed() / 1e6);
        settle(60);
        heap.push_back(heapInUseKiB() - heapBefore);
    }
    const auto c = statsOf(cpu), w = statsOf(wall), h = statsOf(heap);
    std::printf("page fill: %d cells, UI thread CPU median %.2f ms p95 %.2f, wall median %.2f ms, "
                "heap kept %.0f KiB\n",
                cells, c.median, c.p95, w.median, h.median);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QQuickStyle::setStyle(QStringLiteral("Material"));
    // The home page runs under the program's own memory policy; the naive launcher, like the
    // bare window of the start-up figures, under the toolkit's defaults.
    const bool home = argc < 2 || std::strcmp(argv[1], "floor") != 0;
    if (home)
        velto::runner::applyAllocatorPolicy();
    QGuiApplication app(argc, argv);
    if (home)
        velto::runner::limitTextureAtlas(app.devicePixelRatio());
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
    // No blinking cursor: a settled frame is the last one the keystroke caused.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    const bool typing = mode == QLatin1String("keys") || mode == QLatin1String("floor");
    const QStringList icons = typing ? iconFiles(count) : QStringList();
    if (mode == QLatin1String("floor"))
        return runFloor(app, labels, icons);
    fixture.setIcons(icons);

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
    if (mode == QLatin1String("fill")) {
        settle(800);
        return runFill(root);
    }
    if (mode == QLatin1String("keys")) {
        settle(800);
        named(root, "searchField")->forceActiveFocus();
        settle(300);
        printTimes("home", count, typeRounds(window, 6));
        return 0;
    }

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
