// The window's first frame waits for the images of the first screen, and for no longer than
// its cap: the hold is released once, after a frame is on screen and every image it waited
// for has loaded, failed or gone.
#include "app/first_screen.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>
#include <QUrl>

using namespace std::chrono_literals;

namespace {
// An image item as the hold sees it: its file, and a status that moves from Loading.
class FakeImage : public QObject {
    Q_OBJECT
    Q_PROPERTY(QUrl source MEMBER m_source CONSTANT)
    Q_PROPERTY(int status MEMBER m_status NOTIFY statusChanged)

public:
    enum { Null, Ready, Loading, Error };
    explicit FakeImage(int status, QUrl source = QUrl(QStringLiteral("file:///icons/app.png")))
        : m_source(std::move(source)), m_status(status)
    {
    }
    void become(int status)
    {
        m_status = status;
        Q_EMIT statusChanged();
    }

Q_SIGNALS:
    void statusChanged();

private:
    QUrl m_source;
    int m_status;
};
} // namespace

class TestFirstScreen : public QObject {
    Q_OBJECT

private slots:
    void releasedOnce_data();
    void releasedOnce();
    void waitedFor_data();
    void waitedFor();
    void capReleasesAStuckImage();
    void viewsWaitOnTheEntrysScreen();
};

void TestFirstScreen::releasedOnce_data()
{
    // Each step: 'f' a frame is synchronized and presented, 's' a frame is synchronized (still
    // being drawn), 'p' that frame is presented; 'r'/'e' the next waited image is ready/fails,
    // 'd' it is destroyed, 'l' it moves to Loading again (still waited for).
    // `loading` images are handed over before the steps; `releasedAfter` is the step count
    // after which the hold is released (-1: not within the steps); `shown` whether the release
    // says the frame presented already shows the complete screen.
    QTest::addColumn<int>("loading");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("releasedAfter");
    QTest::addColumn<bool>("shown");
    QTest::newRow("no images: the first frame") << 0 << "ff" << 1 << true;
    QTest::newRow("images before the frame") << 2 << "rrf" << 3 << true;
    QTest::newRow("frame before the images") << 2 << "frr" << 3 << false;
    QTest::newRow("a failed image counts") << 2 << "fre" << 3 << false;
    QTest::newRow("a view gone with its image counts") << 2 << "frd" << 3 << false;
    QTest::newRow("an image still loading holds") << 2 << "frl" << -1 << false;
    QTest::newRow("no frame holds") << 1 << "r" << -1 << false;
    QTest::newRow("images in before the frame was synchronized") << 2 << "rrsp" << 4 << true;
    QTest::newRow("an image in while its frame was drawn") << 2 << "rsrp" << 4 << false;
}

void TestFirstScreen::releasedOnce()
{
    QFETCH(int, loading);
    QFETCH(QString, steps);
    QFETCH(int, releasedAfter);
    QFETCH(bool, shown);
    FirstScreen screen(nullptr);
    int released = 0;
    int at = -1;
    int step = 0;
    bool onScreen = false;
    screen.hold([&](bool frameShowsIt) { ++released, at = step, onScreen = frameShowsIt; }, 10s);
    QVERIFY(screen.waiting());
    std::vector<std::unique_ptr<FakeImage>> images;
    for (int i = 0; i < loading; ++i) {
        images.push_back(std::make_unique<FakeImage>(FakeImage::Loading));
        screen.waitFor(images.back().get());
    }
    // An image already drawn is not waited for.
    FakeImage ready(FakeImage::Ready);
    screen.waitFor(&ready);
    QCOMPARE(screen.pending(), loading);
    std::size_t next = 0;
    for (const QChar c : steps) {
        ++step;
        if (c == u'f' || c == u's')
            screen.frameSynchronized();
        if (c == u'f' || c == u'p')
            screen.framePresented(screen.framesSynchronized());
        else if (c == u's')
            continue;
        else if (c == u'd')
            images[next++].reset();
        else if (c == u'l')
            images[next++]->become(FakeImage::Loading);
        else
            images[next++]->become(c == u'r' ? FakeImage::Ready : FakeImage::Error);
    }
    QCOMPARE(released, releasedAfter < 0 ? 0 : 1);
    QCOMPARE(at, releasedAfter);
    QCOMPARE(screen.waiting(), releasedAfter < 0);
    QCOMPARE(onScreen, shown);
}

void TestFirstScreen::waitedFor_data()
{
    // Which images handed over hold the screen: the views hand over every image they make.
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("held");
    QTest::addColumn<bool>("waited");
    const QString file = QStringLiteral("file:///icons/app.png");
    QTest::newRow("loading") << int(FakeImage::Loading) << file << true << true;
    QTest::newRow("already drawn") << int(FakeImage::Ready) << file << true << false;
    QTest::newRow("failed") << int(FakeImage::Error) << file << true << false;
    QTest::newRow("no file") << int(FakeImage::Null) << QString() << true << false;
    QTest::newRow("no file, whatever its status")
            << int(FakeImage::Loading) << QString() << true << false;
    QTest::newRow("loading after the first screen")
            << int(FakeImage::Loading) << file << false << false;
}

void TestFirstScreen::waitedFor()
{
    QFETCH(int, status);
    QFETCH(QString, source);
    QFETCH(bool, held);
    QFETCH(bool, waited);
    FirstScreen screen(nullptr);
    int released = 0;
    if (held)
        screen.hold([&](bool) { ++released; }, 10s);
    FakeImage image(status, QUrl(source));
    screen.waitFor(&image);
    screen.waitFor(&image);
    QCOMPARE(screen.pending(), waited ? 1 : 0);
    screen.frameSynchronized();
    screen.framePresented(screen.framesSynchronized());
    QCOMPARE(released, held && !waited ? 1 : 0);
}

void TestFirstScreen::capReleasesAStuckImage()
{
    FirstScreen screen(nullptr);
    int released = 0;
    screen.hold([&](bool) { ++released; }, 50ms);
    FakeImage stuck(FakeImage::Loading);
    screen.waitFor(&stuck);
    screen.frameSynchronized();
    screen.framePresented(1);
    QCOMPARE(released, 0);
    QTRY_COMPARE(released, 1);
    // Late news changes nothing.
    stuck.become(FakeImage::Ready);
    screen.frameSynchronized();
    screen.framePresented(2);
    QCOMPARE(released, 1);
    QVERIFY(!screen.waiting());
}

// The images of the views report to the screen that the entry holds, not to one of their own.
void TestFirstScreen::viewsWaitOnTheEntrysScreen()
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData("import QtQml\nimport VeltoHome.Core\n"
                      "QtObject { readonly property QtObject screen: FirstScreen }",
                      QUrl());
    std::unique_ptr<QObject> views(component.create());
    QVERIFY2(views, qPrintable(component.errorString()));
    QCOMPARE(views->property("screen").value<QObject *>(), FirstScreen::instance());
}

QTEST_GUILESS_MAIN(TestFirstScreen)
#include "tst_first_screen.moc"
