/*
 * Checks the calculations behind the kit's QML pieces and drives its two loupe controllers with
 * simulated touch. Timing, slider, lens and hint rules are tested on bare objects with tables of
 * worked numbers, and the icon tests compare glyphs with the font embedded in the resources. The
 * loupe tests need a real exposed window, which init() builds and cleanup() deletes around every
 * test. They call the end of the hold delay by hand instead of waiting for it. Claims on touch
 * points are shared by the whole process, so each test must lift its fingers before it ends.
 */
#include "hold_loupe_controller.h"
#include "icon_glyphs.h"
#include "loupe_geometry.h"
#include "notification_bar_model.h"
#include "outlined_glyphs.h"
#include "thumb_loupe_controller.h"
#include "value_slider_math.h"

#include <QFile>
#include <QFontDatabase>
#include <QPainter>
#include <QPointingDevice>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRawFont>
#include <QSignalSpy>
#include <QTest>
#include <memory>

class KitRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void timeFor_data();
    void timeFor();
    void countdownSteps_data();
    void countdownSteps();
    void countdownPauseKeepsRemainingTime();
    void countdownOffScreenStops();
    void slotKeepsReplacesAndClears();
    void slotIsTheOneQmlSees();
    void iconFontSourceIsTheEmbeddedFont();

    void sliderPlacement_data();
    void sliderPlacement();
    void sliderSnapsToDivisions();

    void lensPlacement_data();
    void lensPlacement();

    void hint_data();
    void hint();

    void outlinedGlyphIsItsOutlineOnly();
    void outlinedGlyphProviderAnswersItsSources();
    void iconGlyphsAreInTheEmbeddedFont();

    void holdShowsLensAfterDelayAndFollows();
    void mouseAndPenNeverShowALoupe();
    void secondFingerIgnored();
    void driftKeepsHoldJumpCancels();
    void thumbClaimKeepsHoldLoupeAway();
    void scrollBeyondASixthHides();
    void listScrolledUnderTheFingerHides();
    void liftWithHintOpensToolbar();
    void cursorWithEmptyClipboardHasNoHint();

private:
    void press(int id, QPointF pos);
    void move(int id, QPointF pos);
    void release(int id, QPointF pos);

    // Created once and kept for all tests, unlike the window.
    QPointingDevice *m_touch = nullptr;
    QQuickWindow *m_window = nullptr;
    // A child of the window's content item, so it is deleted together with the window and must not
    // be used after cleanup().
    QQuickItem *m_sliderArea = nullptr;
};

void KitRules::init()
{
    if (!m_touch)
        m_touch = QTest::createTouchDevice();
    m_window = new QQuickWindow;
    m_window->resize(800, 600);
    m_sliderArea = new QQuickItem(m_window->contentItem());
    // The area covers x from 100 to 500 and y from 400 to 460. Presses at y = 420 therefore land
    // on the slider, and those near the top of the window miss it.
    m_sliderArea->setPosition(QPointF(100, 400));
    m_sliderArea->setSize(QSizeF(400, 60));
    m_window->show();
    // Touch events are sent only once the window is exposed; before that the tests could miss
    // them.
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void KitRules::cleanup()
{
    // Controllers are local to the tests and so already destroyed. Deleting the window also
    // deletes the slider area and the fields that tests hang below its content item.
    delete m_window;
    m_window = nullptr;
    // The set of claimed points is static. A claim left behind would keep the hold loupe from
    // answering the same finger id in the next test.
    QVERIFY(ThumbLoupeController::claimed().isEmpty());
}

// The sequence object is a temporary that sends its event when destroyed at the end of the
// statement, so a test can check the result on the next line. Positions are rounded to whole
// pixels. move() and release() work in the same way.
void KitRules::press(int id, QPointF pos)
{
    QTest::touchEvent(m_window, m_touch).press(id, pos.toPoint(), m_window);
}

void KitRules::move(int id, QPointF pos)
{
    QTest::touchEvent(m_window, m_touch).move(id, pos.toPoint(), m_window);
}

void KitRules::release(int id, QPointF pos)
{
    QTest::touchEvent(m_window, m_touch).release(id, pos.toPoint(), m_window);
}

// A banner stays for 100 ms per UTF-16 unit, held between 1000 and 4000 ms. The 16 units of "Edits
// cancelled." give 1600, while 5 units would give 500 and are raised to 1000. Six emoji are 12
// units and give 1200; counted as six characters they would give only 1000.
void KitRules::timeFor_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("ms");
    QTest::newRow("empty: at least a second") << QString() << 1000;
    QTest::newRow("5 units") << QStringLiteral("Saved") << 1000;
    QTest::newRow("Edits cancelled.") << QStringLiteral("Edits cancelled.") << 1600;
    QTest::newRow("60 units: capped") << QString(60, QLatin1Char('x')) << 4000;
    // Each of these emoji is two UTF-16 code units.
    QTest::newRow("surrogate pairs count twice")
            << QString::fromUtf8("\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80"
                                 "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80")
            << 1200;
}

void KitRules::timeFor()
{
    QFETCH(QString, text);
    QFETCH(int, ms);
    QCOMPARE(NotificationBarModel::timeFor(text), ms);
}

// A tick takes 250 ms, and the text rounds the remaining time up to whole seconds. From 1600 the
// values are 1350 and 1100, both "2s", then 850, which is "1s". A tick that finds 250 or less left
// ends the countdown without subtracting, so 1600 ends with 100 left and 1000 with 250.
void KitRules::countdownSteps_data()
{
    QTest::addColumn<int>("duration");
    QTest::addColumn<QStringList>("shownAfterTicks"); // index 0: before the first tick
    QTest::addColumn<int>("lastLeft");
    QTest::newRow("1600 ms: 2s, 1s from 750 ms, closes on the 7th tick")
            << 1600 << QStringList {"2s", "2s", "2s", "1s", "1s", "1s", "1s"} << 100;
    QTest::newRow("1000 ms: closes on the 4th tick")
            << 1000 << QStringList {"1s", "1s", "1s", "1s"} << 250;
    QTest::newRow("4000 ms") << 4000 << QStringList {"4s", "4s", "4s", "4s", "3s", "3s", "3s", "3s",
                                                     "2s", "2s", "2s", "2s", "1s", "1s", "1s", "1s"}
                             << 250;
}

void KitRules::countdownSteps()
{
    QFETCH(int, duration);
    QFETCH(QStringList, shownAfterTicks);
    QFETCH(int, lastLeft);
    CountdownState countdown;
    countdown.setDuration(duration);
    QSignalSpy done(&countdown, &CountdownState::done);
    countdown.run();
    for (int tick = 0; tick < shownAfterTicks.size(); ++tick) {
        // Checked before ticking, so entry n is the text after n ticks. The tick following the
        // last entry is the one that must close the banner.
        QCOMPARE(countdown.secondsText(), shownAfterTicks.at(tick));
        QCOMPARE(done.count(), 0);
        countdown.tick();
    }
    QCOMPARE(done.count(), 1);
    QVERIFY(!countdown.running());
    QCOMPARE(countdown.left(), lastLeft);
}

void KitRules::countdownPauseKeepsRemainingTime()
{
    CountdownState countdown;
    countdown.setDuration(1600);
    countdown.run();
    countdown.tick();
    countdown.tick();
    // Two ticks take 500 from 1600. The remaining 1100 still rounds up to two seconds in the
    // accessible text.
    QCOMPARE(countdown.left(), 1100);
    QCOMPARE(countdown.accessibleText(), QStringLiteral("2 seconds left"));

    // The same call pauses and resumes. Neither direction may change the remaining time or start
    // it over.
    countdown.toggle();
    QVERIFY(countdown.paused());
    QVERIFY(!countdown.running());
    QCOMPARE(countdown.left(), 1100);
    QCOMPARE(countdown.accessibleText(), QStringLiteral("Paused, 2 seconds left"));

    countdown.toggle();
    QVERIFY(countdown.running());
    QCOMPARE(countdown.left(), 1100);
    QCOMPARE(countdown.accessibleText(), QStringLiteral("2 seconds left"));
    // The five ticks that were left before the pause are still left.
    QSignalSpy done(&countdown, &CountdownState::done);
    // From 1100, four ticks lead through 850, 600 and 350 to 100 without ending; the fifth finds
    // less than one tick left and ends the countdown.
    for (int i = 0; i < 4; ++i)
        countdown.tick();
    QCOMPARE(done.count(), 0);
    countdown.tick();
    QCOMPARE(done.count(), 1);
}

// A banner that is off screen must not run out unseen. Six ticks are more than the four that would
// finish 1000 ms, yet they take nothing away and report nothing.
void KitRules::countdownOffScreenStops()
{
    CountdownState countdown;
    countdown.setDuration(1000);
    countdown.run();
    countdown.setOnScreen(false);
    QVERIFY(!countdown.running());
    QSignalSpy done(&countdown, &CountdownState::done);
    for (int i = 0; i < 6; ++i)
        countdown.tick();
    QCOMPARE(done.count(), 0);
    QCOMPARE(countdown.left(), 1000);
}

// QML's singleton is the process's slot that C++ callers use, not one of its own.
void KitRules::slotIsTheOneQmlSees()
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData("import QtQml\nimport Velto.Ui.Native\n"
                      "QtObject { readonly property QtObject slot: NotificationBarModel }",
                      QUrl());
    // Declared after the engine, so the created object is destroyed before the engine it belongs
    // to.
    std::unique_ptr<QObject> made(component.create());
    QVERIFY2(made, qPrintable(component.errorString()));
    // Compares addresses: an equal-looking second instance would not do, since banners shown from
    // C++ would then be unknown to QML.
    QCOMPARE(made->property("slot").value<QObject *>(), NotificationBarModel::instance());
}

// Wherever the icon font is loaded from, it is the embedded font, byte for byte, and registers
// the family the glyphs are drawn with.
void KitRules::iconFontSourceIsTheEmbeddedFont()
{
    // The source may be a local file or a resource. QFile does not read qrc URLs, so the path of a
    // resource gets a leading colon: qrc:/a becomes :/a.
    const QUrl source = velto::IconGlyphs::fontSource();
    const QString path
            = source.isLocalFile() ? source.toLocalFile() : QLatin1Char(':') + source.path();
    QFile font(path);
    QFile embedded(QStringLiteral(":/velto_ui/fonts/MaterialIcons-Regular.ttf"));
    QVERIFY2(font.open(QIODevice::ReadOnly), qPrintable(path));
    QVERIFY(embedded.open(QIODevice::ReadOnly));
    QCOMPARE(font.readAll(), embedded.readAll());
    const int id = QFontDatabase::addApplicationFont(path);
    // A font that fails to load has no families, so value(0) gives an empty string and the
    // comparison fails cleanly.
    QCOMPARE(QFontDatabase::applicationFontFamilies(id).value(0), velto::IconGlyphs::family());
}

void KitRules::slotKeepsReplacesAndClears()
{
    // A separate slot, so the test leaves the process-wide instance() untouched.
    NotificationBarModel slot(nullptr);
    // QPointer turns null when its object is deleted, which is how the test sees that the replaced
    // banner is gone.
    QPointer<QObject> first = new QObject;
    slot.take(first, QStringLiteral("Edits cancelled."));
    QVERIFY(slot.isShowing(QStringLiteral("Edits cancelled.")));
    QVERIFY(!slot.isShowing(QStringLiteral("Other")));

    QPointer<QObject> second = new QObject;
    slot.take(second, QStringLiteral("Other"));
    // Objects handed to deleteLater() normally go when control returns to the event loop. That
    // does not happen inside a test function, so the pending deletions are carried out here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY2(first.isNull(), "the replaced banner leaves at once");
    QCOMPARE(slot.shownEntry(), second.data());

    // A banner that is no longer the shown one does not clear the slot.
    slot.closed(first);
    QVERIFY(slot.isShowing(QStringLiteral("Other")));
    slot.closed(second);
    QVERIFY(!slot.isShowing(QStringLiteral("Other")));
    QCOMPARE(slot.shownText(), QString());
    delete second;
}

// The track begins 24 pixels in from each side, and the label starts 60 pixels left of the thumb's
// centre. At the minimum that is 24 - 60 = -36. For 1.0 between 0.6 and 1.6 at width 400, the
// thumb is at 24 + 0.4 × 352 = 164.8 and the label at 104.8. With equal limits the fraction would
// be 0 / 0, so the thumb is put at the left end.
void KitRules::sliderPlacement_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("shown");
    QTest::addColumn<double>("labelX");
    QTest::addColumn<QString>("text");
    QTest::newRow("at min") << 0.6 << 0.6 << 1.6 << 400.0 << 0.6 << -36.0 << "0.60";
    QTest::newRow("at max") << 1.6 << 0.6 << 1.6 << 400.0 << 1.6 << 316.0 << "1.60";
    QTest::newRow("middle") << 1.1 << 0.6 << 1.6 << 400.0 << 1.1 << 140.0 << "1.10";
    QTest::newRow("above max: clamped") << 25.0 << 1.0 << 20.0 << 300.0 << 20.0 << 216.0 << "20.00";
    QTest::newRow("below min: clamped")
            << -5.0 << 32.0 << 120.0 << 300.0 << 32.0 << -36.0 << "32.00";
    QTest::newRow("max equals min: left end")
            << 7.0 << 5.0 << 5.0 << 400.0 << 5.0 << -36.0 << "5.00";
    QTest::newRow("one reads 1.00") << 1.0 << 0.6 << 1.6 << 400.0 << 1.0 << 104.8 << "1.00";
}

void KitRules::sliderPlacement()
{
    QFETCH(double, value);
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, width);
    QFETCH(double, shown);
    QFETCH(double, labelX);
    QFETCH(QString, text);
    ValueSliderMath math;
    math.setMin(min);
    math.setMax(max);
    math.setValue(value);
    math.setWidth(width);
    // Values outside the limits are shown at the nearest one, and the label's place and text must
    // agree with that shown value.
    QCOMPARE(math.shownValue(), shown);
    QCOMPARE(math.labelX(), labelX);
    QCOMPARE(math.defaultText(), text);
}

void KitRules::sliderSnapsToDivisions()
{
    ValueSliderMath math;
    math.setMin(1);
    math.setMax(20);
    math.setDivisions(19);
    // Leaves a 190 pixel track between the two margins, so each of the 19 steps is 10 pixels wide.
    math.setWidth(24 + 190 + 24);
    QCOMPARE(math.stepSize(), 1.0);
    QCOMPARE(math.valueAt(24 + 54), 6.0); // 5.4 steps in: snaps to 6
    // Positions far outside the track give the end values and are not extrapolated.
    QCOMPARE(math.valueAt(-100), 1.0);
    QCOMPARE(math.valueAt(1000), 20.0);
    // Zero divisions turn snapping off: 95 of 190 pixels is half way, 1 + 0.5 × 19 = 10.5.
    math.setDivisions(0);
    QCOMPARE(math.valueAt(24 + 95), 10.5);
}

// The lens is 230 across and centred on the finger: 640 - 115 = 525, kept between 0 and the width
// less 230. In a window of 200 it cannot fit and is centred at (200 - 230) / 2 = -15. The lenses
// lie 70 above and below the finger, so y = 400 gives 400 - 70 - 230 = 100 and 470. The pill sits
// 188 down in the upper lens while that lens starts at 0 or lower in the window, otherwise in the
// lower one.
void KitRules::lensPlacement_data()
{
    QTest::addColumn<QPointF>("finger");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("lensX");
    QTest::addColumn<double>("upperY");
    QTest::addColumn<double>("lowerY");
    QTest::addColumn<double>("pillY");
    QTest::newRow("middle of the window")
            << QPointF(640, 400) << 1280.0 << 525.0 << 100.0 << 470.0 << 288.0;
    QTest::newRow("near the top: pill in the lower lens")
            << QPointF(640, 100) << 1280.0 << 525.0 << -200.0 << 170.0 << 358.0;
    QTest::newRow("upper lens exactly at the top")
            << QPointF(640, 300) << 1280.0 << 525.0 << 0.0 << 370.0 << 188.0;
    QTest::newRow("left edge: clamped")
            << QPointF(10, 400) << 1280.0 << 0.0 << 100.0 << 470.0 << 288.0;
    QTest::newRow("right edge: clamped")
            << QPointF(1275, 400) << 1280.0 << 1050.0 << 100.0 << 470.0 << 288.0;
    QTest::newRow("narrow window: centred, overhanging")
            << QPointF(20, 400) << 200.0 << -15.0 << 100.0 << 470.0 << 288.0;
}

void KitRules::lensPlacement()
{
    QFETCH(QPointF, finger);
    QFETCH(double, width);
    QFETCH(double, lensX);
    QFETCH(double, upperY);
    QFETCH(double, lowerY);
    QFETCH(double, pillY);
    LoupeGeometry geometry;
    // Without a finger position there is nothing to magnify, so a new geometry starts hidden.
    QVERIFY(!geometry.shown());
    geometry.setAvailableWidth(width);
    geometry.setFingerPosition(finger);
    QVERIFY(geometry.shown());
    QCOMPARE(geometry.lensX(), lensX);
    QCOMPARE(geometry.upperY(), upperY);
    QCOMPARE(geometry.lowerY(), lowerY);
    QCOMPARE(geometry.pillY(), pillY);
    // The magnified picture is the finger's surroundings, lensSize / 1.5 across.
    QCOMPARE(geometry.sourceRect().center(), finger);
    QCOMPARE(geometry.sourceRect().width(), 230 / 1.5);
    // An invalid QVariant means that no finger is down, and it hides the lens again.
    geometry.setFingerPosition(QVariant());
    QVERIFY(!geometry.shown());
}

// The order of the two ends does not matter: 5 to 2 is a selection just as 2 to 5 is. Equal ends
// mean a bare cursor, which can only paste, so an empty clipboard leaves nothing to offer. With -1
// there is no hint even when the clipboard has text.
void KitRules::hint_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<bool>("clipboard");
    QTest::addColumn<QString>("hint");
    QTest::newRow("selection, clipboard text") << 2 << 5 << true << "Release to copy/paste";
    QTest::newRow("selection, empty clipboard") << 5 << 2 << false << "Release to copy";
    QTest::newRow("cursor, clipboard text") << 3 << 3 << true << "Release to paste";
    QTest::newRow("cursor, empty clipboard") << 3 << 3 << false << "";
    QTest::newRow("no selection at all") << -1 << -1 << true << "";
}

void KitRules::hint()
{
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(bool, clipboard);
    QFETCH(QString, hint);
    QCOMPARE(HoldLoupeController::hintFor(start, end, clipboard), hint);
}

// The settings glyph drawn as a picture: the glyph's edge in white, nothing inside its body, at
// the place a centred text item of that size puts it.
void KitRules::outlinedGlyphIsItsOutlineOnly()
{
    const int font = QFontDatabase::addApplicationFont(
            QStringLiteral(":/velto_ui/fonts/MaterialIcons-Regular.ttf"));
    QVERIFY(font >= 0);
    const QString family = QFontDatabase::applicationFontFamilies(font).value(0);
    const QString settings(QChar(0xe8b8));
    const int side = 48;
    const QImage outline = velto::OutlinedGlyphs::draw(settings, family, side, 2);
    QCOMPARE(outline.size(), QSize(side, side));

    // The same glyph filled, as a text item draws it.
    QImage filled(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the comparison below depends on the background
    // being fully transparent.
    filled.fill(Qt::transparent);
    {
        // Scoped so that the painter has finished before the pixels are read.
        QPainter painter(&filled);
        QFont glyphFont(family);
        glyphFont.setPixelSize(side);
        painter.setFont(glyphFont);
        painter.setPen(Qt::white);
        painter.drawText(QRect(0, 0, side, side), Qt::AlignCenter, settings);
    }
    int edge = 0;
    int body = 0;
    int bodyInked = 0;
    int away = 0;
    // The margin of 3 keeps the 7 × 7 neighbourhood of every tested pixel inside the image.
    for (int y = 3; y < side - 3; ++y) {
        for (int x = 3; x < side - 3; ++x) {
            // A pixel is inside when its whole neighbourhood is opaque in the filled glyph, and
            // outside when all of it is transparent. Everything else is a band around the edge,
            // the one place where the outline may have ink. Glyph smoothing falls into that band
            // and so cannot upset the two strict zero counts.
            bool inside = true;
            bool outside = true;
            for (int dy = -3; dy <= 3; ++dy) {
                for (int dx = -3; dx <= 3; ++dx) {
                    const int a = qAlpha(filled.pixel(x + dx, y + dy));
                    inside = inside && a == 255;
                    outside = outside && a == 0;
                }
            }
            const int inked = qAlpha(outline.pixel(x, y));
            if (inside) {
                ++body;
                bodyInked += inked > 0 ? 1 : 0;
            } else if (outside) {
                away += inked > 0 ? 1 : 0;
            } else if (inked == 255) {
                ++edge;
            }
        }
    }
    // An empty picture would also pass the two zero checks at the end, so enough fully inked edge
    // pixels are required first. The next check likewise makes sure that there was a body to test.
    QVERIFY2(edge > 50, "the edge is drawn");
    QVERIFY2(body > 50, "the glyph has a body to leave empty");
    QCOMPARE(bodyInked, 0);
    QCOMPARE(away, 0);
}

// A wrong codepoint in the table would draw a box or another picture; the family named where the
// font has not loaded yet must be the family the font registers.
void KitRules::iconGlyphsAreInTheEmbeddedFont()
{
    const int font = QFontDatabase::addApplicationFont(
            QStringLiteral(":/velto_ui/fonts/MaterialIcons-Regular.ttf"));
    QVERIFY(font >= 0);
    QCOMPARE(QFontDatabase::applicationFontFamilies(font).value(0), velto::IconGlyphs::family());
    // Must follow addApplicationFont(): before the font is registered, Qt would resolve the family
    // to some substitute and the check would test the wrong font.
    const QRawFont raw = QRawFont::fromFont(QFont(velto::IconGlyphs::family()));
    const QStringList names = velto::IconGlyphs::names();
    QVERIFY(names.contains(QStringLiteral("apps")));
    for (const QString &name : names) {
        const QString glyph = velto::IconGlyphs::glyphOf(name);
        // One UTF-16 unit, so at(0) on the next line is the whole codepoint and not half of a
        // surrogate pair.
        QCOMPARE(glyph.size(), 1);
        QVERIFY2(raw.supportsCharacter(glyph.at(0)), qPrintable(name));
    }
    QCOMPARE(velto::IconGlyphs::glyphOf(QStringLiteral("apps")), QString(QChar(0xe5c3)));
    // An unlisted name is left for the font's ligatures.
    QCOMPARE(velto::IconGlyphs::glyphOf(QStringLiteral("bolt")), QStringLiteral("bolt"));
}

void KitRules::outlinedGlyphProviderAnswersItsSources()
{
    const QUrl source = velto::OutlinedGlyphs::sourceOf(QString(QChar(0xe8b8)),
                                                        QStringLiteral("Material Icons"));
    QCOMPARE(source.scheme(), QStringLiteral("image"));
    velto::OutlinedGlyphProvider provider;
    QSize size;
    // An image provider is given the part of the URL after the provider's name. Removing scheme
    // and authority leaves a path with a leading slash, which mid(1) drops.
    const QString id = source.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority).mid(1);
    QCOMPARE(provider.requestImage(id, &size, QSize(30, 30)).size(), QSize(30, 30));
    QCOMPARE(size, QSize(30, 30));
    // Without a size asked for, the icons' own size.
    QCOMPARE(provider.requestImage(id, &size, QSize()).size(), QSize(24, 24));
    // An id that cannot be read gives a null image and must also reset the size, which still holds
    // 24 × 24 from the request before.
    QVERIFY(provider.requestImage(QStringLiteral("nonsense"), &size, QSize(30, 30)).isNull());
    QVERIFY(size.isEmpty());
}

// A finger that stays down first makes the hold pending, and the lens appears only when the delay
// ends. Lifting clears both.
void KitRules::holdShowsLensAfterDelayAndFollows()
{
    HoldLoupeController hold;
    hold.setItem(m_window->contentItem());
    QCOMPARE(hold.holdDelay(), 500);
    press(0, QPointF(200, 200));
    QVERIFY(hold.holdPending());
    QVERIFY(!hold.lensShown());
    // Called directly in place of waiting out the 500 ms. Other tests use the same call to show
    // that an elapsed delay does nothing when no hold is pending.
    hold.holdElapsed();
    QCOMPARE(hold.fingerPosition().toPointF(), QPointF(200, 200));
    // Once shown, the lens follows the finger however far it goes.
    move(0, QPointF(300, 260));
    QCOMPARE(hold.fingerPosition().toPointF(), QPointF(300, 260));
    release(0, QPointF(300, 260));
    QVERIFY(!hold.lensShown());
    QVERIFY(!hold.holdPending());
}

void KitRules::mouseAndPenNeverShowALoupe()
{
    HoldLoupeController hold;
    hold.setItem(m_window->contentItem());
    ThumbLoupeController thumb;
    thumb.setItem(m_sliderArea);
    // This point lies inside the slider area and inside the whole window watched by the hold
    // loupe, so either controller would react if it accepted a mouse.
    QTest::mousePress(m_window, Qt::LeftButton, {}, QPoint(200, 420));
    QVERIFY(!hold.holdPending());
    QVERIFY(!thumb.lensShown());
    hold.holdElapsed();
    QVERIFY(!hold.lensShown());
    QTest::mouseRelease(m_window, Qt::LeftButton, {}, QPoint(200, 420));

    // A pen, whether the system hands it over as tablet events or as touch points of a stylus.
    static QPointingDevice *pen = QTest::createTouchDevice(QInputDevice::DeviceType::Stylus);
    QTest::touchEvent(m_window, pen).press(0, QPoint(200, 420), m_window);
    // Built and sent by hand to cover the tablet event path as well; the touch sequence above
    // covers a stylus reported as touch points.
    QTabletEvent tablet(QEvent::TabletPress, pen, QPointF(200, 420), QPointF(200, 420), 0.5, 0, 0,
                        0, 0, 0, {}, Qt::LeftButton, Qt::LeftButton);
    QCoreApplication::sendEvent(m_window, &tablet);
    QVERIFY(!hold.holdPending());
    QVERIFY(!thumb.lensShown());
    hold.holdElapsed();
    QVERIFY(!hold.lensShown());
    QTest::touchEvent(m_window, pen).release(0, QPoint(200, 420), m_window);
}

void KitRules::secondFingerIgnored()
{
    HoldLoupeController hold;
    hold.setItem(m_window->contentItem());
    ThumbLoupeController thumb;
    thumb.setItem(m_sliderArea);
    // Away from the slider, so the hold loupe alone follows this finger.
    press(0, QPointF(50, 50));
    // The second finger lands on the slider while the first is followed by the hold loupe.
    QTest::touchEvent(m_window, m_touch).stationary(0).press(1, QPoint(200, 420), m_window);
    QVERIFY(thumb.lensShown()); // the thumb loupe follows no pointer yet: it takes this one
    hold.holdElapsed();
    QCOMPARE(hold.fingerPosition().toPointF(), QPointF(50, 50));
    // A touch event lists every finger that is down, so the resting one is included as stationary.
    // Each loupe must pick out its own point by id.
    QTest::touchEvent(m_window, m_touch).stationary(0).move(1, QPoint(260, 430), m_window);
    QCOMPARE(hold.fingerPosition().toPointF(), QPointF(50, 50));
    // A third finger on the slider is ignored by the thumb loupe, which follows finger 1.
    QTest::touchEvent(m_window, m_touch)
            .stationary(0)
            .stationary(1)
            .press(2, QPoint(120, 410), m_window);
    QCOMPARE(thumb.fingerPosition().toPointF(), QPointF(260, 430));
    // All fingers lift in one event, and each loupe must find the release of its own among the
    // three.
    QTest::touchEvent(m_window, m_touch)
            .release(0, QPoint(50, 50), m_window)
            .release(1, QPoint(260, 430), m_window)
            .release(2, QPoint(120, 410), m_window);
    QVERIFY(!hold.lensShown());
    QVERIFY(!thumb.lensShown());
}

// Movement is measured from the previous position and not from where the finger landed. A slow
// drift of any total length keeps the hold, while a single step of more than 18 pixels ends it.
void KitRules::driftKeepsHoldJumpCancels()
{
    HoldLoupeController hold;
    hold.setItem(m_window->contentItem());
    press(0, QPointF(100, 100));
    // Slow drift: each step within 18 of the previous one, 60 in all.
    for (int step = 1; step <= 6; ++step)
        move(0, QPointF(100 + 10 * step, 100));
    QVERIFY(hold.holdPending());
    hold.holdElapsed();
    QCOMPARE(hold.fingerPosition().toPointF(), QPointF(160, 100));
    release(0, QPointF(160, 100));

    press(0, QPointF(100, 100));
    // One step of 19 pixels, just past the limit.
    move(0, QPointF(100, 119));
    QVERIFY(!hold.holdPending());
    hold.holdElapsed();
    QVERIFY(!hold.lensShown());
    release(0, QPointF(100, 119));
}

// Both loupes see the same press. The thumb loupe claims the finger's id in the shared set, and
// the hold loupe leaves claimed fingers alone, so two lenses never appear for one finger on a
// slider.
void KitRules::thumbClaimKeepsHoldLoupeAway()
{
    HoldLoupeController hold;
    hold.setItem(m_window->contentItem());
    ThumbLoupeController thumb;
    thumb.setItem(m_sliderArea);
    press(0, QPointF(150, 420));
    QVERIFY(thumb.lensShown());
    QCOMPARE(thumb.fingerPosition().toPointF(), QPointF(150, 420));
    QVERIFY(ThumbLoupeController::claimed().contains(0));
    // Even an elapsed delay must not bring up the second lens while the finger is claimed.
    hold.holdElapsed();
    QVERIFY(!hold.lensShown());
    move(0, QPointF(300, 425));
    QCOMPARE(thumb.fingerPosition().toPointF(), QPointF(300, 425));
    QVERIFY(!hold.lensShown());
    release(0, QPointF(300, 425));
    QVERIFY(!thumb.lensShown());
    QVERIFY(ThumbLoupeController::claimed().isEmpty());

    // A finger outside the slider is not the thumb loupe's.
    press(1, QPointF(150, 100));
    QVERIFY(!thumb.lensShown());
    release(1, QPointF(150, 100));
}

// Scroll distances add up without regard to direction, and the lens hides once their sum is
// greater than a sixth of the given extent. With 600 the limit is 100: 60 back and 40 forward
// still keep the lens, and one more hides it.
void KitRules::scrollBeyondASixthHides()
{
    HoldLoupeController hold;
    hold.setItem(m_window->contentItem());
    press(0, QPointF(100, 100));
    hold.holdElapsed();
    QVERIFY(hold.lensShown());
    hold.scrollUpdate(0, 600); // no distance: ignored
    hold.scrollUpdate(-60, 600);
    hold.scrollUpdate(40, 600); // 100 of 600: exactly a sixth, still shown
    QVERIFY(hold.lensShown());
    hold.scrollUpdate(1, 600);
    QVERIFY(!hold.lensShown());
    release(0, QPointF(100, 100));

    ThumbLoupeController thumb;
    thumb.setItem(m_sliderArea);
    press(1, QPointF(150, 420));
    QVERIFY(thumb.lensShown());
    // Passed in through the hold loupe, yet it must reach the thumb loupe's lens too. A single
    // step of 101 is already past the limit.
    hold.scrollUpdate(101, 600);
    QVERIFY(!thumb.lensShown());
    // Still followed and claimed until it lifts, and the lens does not come back.
    QVERIFY(ThumbLoupeController::claimed().contains(1));
    move(1, QPointF(200, 420));
    QVERIFY(!thumb.lensShown());
    release(1, QPointF(200, 420));
    QVERIFY(ThumbLoupeController::claimed().isEmpty());
}

void KitRules::listScrolledUnderTheFingerHides()
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nFlickable { width: 300; height: 300; contentHeight: 3000 }",
                      QUrl());
    std::unique_ptr<QObject> made(component.create());
    auto *list = qobject_cast<QQuickItem *>(made.get());
    QVERIFY2(list, qPrintable(component.errorString()));
    // Places the list in the window for events and geometry only. Ownership stays with the
    // unique_ptr, which deletes the list when the test ends, before the window goes.
    list->setParentItem(m_window->contentItem());
    HoldLoupeController hold;
    hold.setItem(m_window->contentItem());
    // Lands on the list, whose scrolling the controller then has to notice by itself, since this
    // test never calls scrollUpdate().
    press(0, QPointF(100, 100));
    hold.holdElapsed();
    QVERIFY(hold.lensShown());
    // The window is 600 high: 100 is a sixth and keeps the lens, one more pixel hides it.
    list->setProperty("contentY", 60);
    list->setProperty("contentY", 100);
    QVERIFY(hold.lensShown());
    // Scrolling back by one pixel adds to the sum instead of reducing it, making 101. The limit
    // comes from the window's height: a sixth of the list's own 300 would be 50 and would have
    // hidden the lens at the first step.
    list->setProperty("contentY", 99);
    QVERIFY(!hold.lensShown());
    release(0, QPointF(100, 100));
}

void KitRules::liftWithHintOpensToolbar()
{
    HoldLoupeController hold;
    hold.setItem(m_window->contentItem());
    // Owned by the window's content item, so it needs no delete here.
    auto *field = new QQuickItem(m_window->contentItem());
    // Reports a field covering x 50 to 350 and y 50 to 98 with characters 2 to 7 selected. The
    // positions (100, 70) and (120, 72) are on it and (100, 200) is not.
    hold.setFieldProbe([field] {
        return std::optional<FocusedField>(FocusedField {field, QRectF(50, 50, 300, 48), 2, 7});
    });
    hold.setClipboardProbe([] { return true; });
    QSignalSpy toolbar(&hold, &HoldLoupeController::toolbarRequested);

    press(0, QPointF(100, 70));
    hold.holdElapsed();
    // Before the clipboard has answered, the selection alone speaks.
    QCOMPARE(hold.hintText(), QStringLiteral("Release to copy"));
    // The clipboard is asked without holding up the lens, so its part of the hint arrives a little
    // later and has to be polled for.
    QTRY_COMPARE(hold.hintText(), QStringLiteral("Release to copy/paste"));
    // Off the field there is no hint; back on it, it returns.
    move(0, QPointF(100, 200));
    QCOMPARE(hold.hintText(), QString());
    move(0, QPointF(120, 72));
    QCOMPARE(hold.hintText(), QStringLiteral("Release to copy/paste"));
    release(0, QPointF(120, 72));
    QVERIFY(!hold.lensShown());
    QCOMPARE(hold.hintText(), QString());
    // The request comes after the release has been handled and not during it; wait() would time
    // out if the signal had already been sent.
    QVERIFY(toolbar.wait());
    QCOMPARE(toolbar.count(), 1);
    QCOMPARE(toolbar.at(0).at(0).value<QQuickItem *>(), field);
}

// With only a cursor and nothing to paste there is no hint, and a lift without a hint must not
// open the toolbar.
void KitRules::cursorWithEmptyClipboardHasNoHint()
{
    HoldLoupeController hold;
    hold.setItem(m_window->contentItem());
    auto *field = new QQuickItem(m_window->contentItem());
    hold.setFieldProbe([field] {
        return std::optional<FocusedField>(FocusedField {field, QRectF(50, 50, 300, 48), 4, 4});
    });
    hold.setClipboardProbe([] { return false; });
    QSignalSpy toolbar(&hold, &HoldLoupeController::toolbarRequested);
    press(0, QPointF(100, 70));
    hold.holdElapsed();
    // Lets the clipboard's answer arrive first, so that the empty hint is the final one and not
    // just the state before the answer.
    QCoreApplication::processEvents();
    QCOMPARE(hold.hintText(), QString());
    release(0, QPointF(100, 70));
    // A toolbar request would come only after the release, so pending events are handled before
    // counting none.
    QCoreApplication::processEvents();
    QCOMPARE(toolbar.count(), 0);
}

QTEST_MAIN(KitRules)
#include "tst_kit_rules.moc"
