#include <velto/engine/engine.h>
#include <velto/engine/window_messages.h>

#include <QLibrary>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTest>

#include <atomic>
#include <memory>
#include <thread>

using namespace velto::engine;

class WindowMessagesTest : public QObject {
    Q_OBJECT

private slots:
    void namesGiveStableIds()
    {
        const auto a = WindowMessages::registerMessage("VeltoWindowsAppsDone");
        const auto b = WindowMessages::registerMessage("SomethingElse");
        QVERIFY(a >= 0xC000);
        QVERIFY(a != b);
        QCOMPARE(WindowMessages::registerMessage("VeltoWindowsAppsDone"), a);
    }

    // A message posted from a worker reaches the delegate on the UI thread with its parameters.
    void postedMessageReachesDelegates()
    {
        QQuickWindow window;
        Engine engine(&window);
        const auto done = WindowMessages::registerMessage("TestDone");
        std::int64_t seenLparam = 0;
        std::uint64_t seenWparam = 0;
        Qt::HANDLE seenThread = nullptr;
        engine.registrarForPlugin("p")->registerTopLevelWindowDelegate(
                [&](const WindowMessage &m) -> std::optional<std::int64_t> {
                    if (m.message != done)
                        return std::nullopt;
                    seenLparam = m.lparam;
                    seenWparam = m.wparam;
                    seenThread = QThread::currentThreadId();
                    return 0;
                });
        std::atomic<int> drops = 0;
        std::thread worker([&] {
            QVERIFY(WindowMessages::post(engine.view()->windowHandle(), done, 3, 77,
                                         [&drops](std::int64_t) { ++drops; }));
        });
        worker.join();
        QTRY_COMPARE(seenLparam, std::int64_t {77});
        QCOMPARE(seenWparam, std::uint64_t {3});
        QCOMPARE(seenThread, QThread::currentThreadId());
        QCOMPARE(drops.load(), 0);
    }

    // Nothing leaks: a message nobody handles, or one still queued when the window goes, hands
    // its payload back through onDrop exactly once; a post to a gone window fails.
    void unhandledOrOrphanedMessagesAreDropped()
    {
        const auto msg = WindowMessages::registerMessage("TestOrphan");
        int drops = 0;
        WindowHandle handle = 0;
        {
            auto window = std::make_unique<QQuickWindow>();
            Engine engine(window.get());
            handle = engine.view()->windowHandle();
            QVERIFY(WindowMessages::post(handle, msg, 0, 1,
                                         [&drops](std::int64_t l) { drops += int(l); }));
            QTRY_COMPARE(drops, 1); // delivered, not handled by anyone
            QVERIFY(WindowMessages::post(handle, msg, 0, 10,
                                         [&drops](std::int64_t l) { drops += int(l); }));
        } // window and engine destroyed with the second message still queued
        QCOMPARE(drops, 11);
        QVERIFY(!WindowMessages::post(handle, msg, 0, 100,
                                      [&drops](std::int64_t l) { drops += int(l); }));
        QCOMPARE(drops, 11);
    }

    // An app that holds its first screen: the runner's first-frame callback waits for the
    // app's word, then comes with the next frame presented, or at once when the app says the
    // frame on screen already shows it; the word counts once.
    void firstScreenWaitsForTheApp_data()
    {
        QTest::addColumn<bool>("onScreen");
        QTest::newRow("complete: with the next frame") << false;
        QTest::newRow("already on screen: at once") << true;
    }
    void firstScreenWaitsForTheApp()
    {
        QFETCH(bool, onScreen);
        QQuickWindow window;
        EngineProject project(QStringLiteral(FIRST_SCREEN_DATA));
        ViewController controller(320, 240, project, &window);
        QVERIFY2(controller.engine(), qPrintable(controller.errorString()));
        QLibrary app(project.appLibraryPath());
        const auto release = reinterpret_cast<void (*)()>(
                app.resolve(onScreen ? "TestShowFirstScreen" : "TestReleaseFirstScreen"));
        QVERIFY(release);
        int shown = 0;
        controller.engine()->setFirstScreenCallback([&shown] { ++shown; });
        int frames = 0;
        QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&frames] { ++frames; });
        window.show();
        QTRY_VERIFY(frames > 0);
        QTest::qWait(50);
        QCOMPARE(shown, 0);
        release();
        QCOMPARE(shown, onScreen ? 1 : 0);
        QTRY_COMPARE(shown, 1);
        release();
        window.update();
        QTest::qWait(50);
        QCOMPARE(shown, 1);
    }

    void engineWithoutAppLibraryFailsClearly()
    {
        QQuickWindow window;
        EngineProject project(QStringLiteral("/nonexistent/data"));
        ViewController controller(1280, 720, project, &window);
        QVERIFY(!controller.engine());
        QVERIFY(controller.errorString().contains(QStringLiteral("data folder")));
    }

    // The app library loaded and its preload entry run before the window exists; the engine
    // made later on the window takes over that QML engine and library, once.
    void preloadedAppRunsOnTheEngineOfItsWindow()
    {
        EngineProject project(QStringLiteral(VELTO_TEST_PRELOAD_DATA));
        project.preload();
        const EngineProject copy = project;
        QQuickWindow window;
        ViewController controller(1280, 720, copy, &window);
        QVERIFY2(controller.engine(), qPrintable(controller.errorString()));
        QVERIFY(!project.takePreloaded());
        QVERIFY(controller.engine()->qmlEngine()->property("preloadedWithoutWindow").toBool());
    }

    void preloadOfAMissingFolderFailsClearlyLater()
    {
        EngineProject project(QStringLiteral("/nonexistent/data"));
        project.preload();
        QQuickWindow window;
        ViewController controller(1280, 720, project, &window);
        QVERIFY(!controller.engine());
        QVERIFY(controller.errorString().contains(QStringLiteral("data folder")));
    }
};

std::unique_ptr<QObject> makeWindowMessagesTest()
{
    return std::make_unique<WindowMessagesTest>();
}

#include "test_window_messages.moc"
