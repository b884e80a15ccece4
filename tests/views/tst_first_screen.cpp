// The window's first frame waits for the images of the first screen, and for no longer than
// its cap: the hold is released once, after a frame is on screen and every image it waited
// for has loaded, failed or gone.
#include "app/first_screen.h"

#include <QTest>

using namespace std::chrono_literals;

namespace {
// An image item as the hold sees it: a status that moves from Loading.
class FakeImage : public QObject {
    Q_OBJECT
    Q_PROPERTY(int status MEMBER m_status NOTIFY statusChanged)

public:
    enum { Null, Ready, Loading, Error };
    explicit FakeImage(int status) : m_status(status) { }
    void become(int status)
    {
        m_status = status;
        Q_EMIT statusChanged();
    }

Q_SIGNALS:
    void statusChanged();

private:
    int m_status;
};
} // namespace

class TestFirstScreen : public QObject {
    Q_OBJECT

private slots:
    void releasedOnce_data();
    void releasedOnce();
    void capReleasesAStuckImage();
};

void TestFirstScreen::releasedOnce_data()
{
    // Each step: 'f' a frame is presented, 'r'/'e' the next waited image is ready/fails,
    // 'd' it is destroyed, 'l' it moves to Loading again (still waited for).
    // `loading` images are handed over before the steps; `releasedAfter` is the step count
    // after which the hold is released (-1: not within the steps).
    QTest::addColumn<int>("loading");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("releasedAfter");
    QTest::newRow("no images: the first frame") << 0 << "ff" << 1;
    QTest::newRow("images before the frame") << 2 << "rrf" << 3;
    QTest::newRow("frame before the images") << 2 << "frr" << 3;
    QTest::newRow("a failed image counts") << 2 << "fre" << 3;
    QTest::newRow("a view gone with its image counts") << 2 << "frd" << 3;
    QTest::newRow("an image still loading holds") << 2 << "frl" << -1;
    QTest::newRow("no frame holds") << 1 << "r" << -1;
}

void TestFirstScreen::releasedOnce()
{
    QFETCH(int, loading);
    QFETCH(QString, steps);
    QFETCH(int, releasedAfter);
    FirstScreen screen;
    int released = 0;
    int at = -1;
    int step = 0;
    screen.hold([&] { ++released, at = step; }, 10s);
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
        if (c == u'f')
            screen.framePresented();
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
}

void TestFirstScreen::capReleasesAStuckImage()
{
    FirstScreen screen;
    int released = 0;
    screen.hold([&] { ++released; }, 50ms);
    FakeImage stuck(FakeImage::Loading);
    screen.waitFor(&stuck);
    screen.framePresented();
    QCOMPARE(released, 0);
    QTRY_COMPARE(released, 1);
    // Late news changes nothing.
    stuck.become(FakeImage::Ready);
    screen.framePresented();
    QCOMPARE(released, 1);
    QVERIFY(!screen.waiting());
}

QTEST_GUILESS_MAIN(TestFirstScreen)
#include "tst_first_screen.moc"
