// The Linux backend on a made-up Applications folder: which apps are listed, which icon file
// each gets, how icon files are written, and launching.
#include <gio/gio.h>

#include "apps_fixture.h"
#include "common/icon_file_name.h"
#include "common/platform.h"
#include "linux/icon_theme.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QTest>

#include <atomic>
#include <thread>

#include <sys/stat.h>

using namespace velto_windows_apps;
using velto::engine::EncodableList;
using velto::engine::EncodableMap;
using velto::engine::EncodableValue;

namespace {

// Runs the Linux backend directly on the calling thread and compares its result with GIO's own
// answers and with the files it leaves on disk. Listing tests name a folder under the fixture's
// root, call listApps() on it, then look entries up by id and check the icon path, the pixels or
// the folder's content. The folder names matter, because whatever already exists at an icon path
// is reused and would hide a missing export. The launch tests watch for a marker file written by
// the started process. This pointer is set by main before the tests start.
AppsFixture *g_fixture = nullptr;

// Gives an empty string both for a missing key and for a value that is no string, so an empty
// "icon" text stands for an entry without one.
QString text(const EncodableValue &entry, const char *key)
{
    const auto *value = velto::engine::findKey(entry, key);
    return value && value->getIf<std::string>()
            ? QString::fromStdString(*value->getIf<std::string>())
            : QString();
}

// Also exports the icons into the folder as a side effect, and returns only when that is done.
EncodableList listApps(const QString &iconDir)
{
    return *ListApps(iconDir.toStdU16String()).getIf<EncodableList>();
}

// Returns a pointer into `list`, so the list must outlive it. It is null when no entry has the id.
const EncodableValue *entryWithId(const EncodableList &list, const QString &id)
{
    for (const auto &entry : list) {
        if (text(entry, "id") == id)
            return &entry;
    }
    return nullptr;
}

// Joins with a plain "/" and does not tidy the path, because the backend's text is compared
// character by character.
QString expectedIconPath(const QString &dir, const QString &id)
{
    return dir + "/" + QString::fromStdString(IconFileName(id.toStdU16String()));
}

// The filter includes hidden files, so a temporary name that starts with a dot is found as well.
QStringList leftoverTemporaries(const QString &dir)
{
    return QDir(dir).entryList({"*.part*"}, QDir::Files | QDir::Hidden);
}

} // namespace

class LinuxBackendTest : public QObject {
    Q_OBJECT

private slots:
    void listsWhatTheDesktopShowsInItsOrder()
    {
        const QString dir = g_fixture->root() + "/order";
        const EncodableList list = listApps(dir);

        // The same walk as GIO's own, minus the uninstallers: nothing sorted, nothing merged.
        QStringList expected;
        GList *all = g_app_info_get_all();
        for (GList *node = all; node; node = node->next) {
            auto *info = G_APP_INFO(node->data);
            const QString label = QString::fromUtf8(g_app_info_get_display_name(info));
            // Only the start of the label counts, in any letter case: "Uninstall Foo" is dropped,
            // "Foo Uninstall" is kept.
            if (g_app_info_should_show(info) && !label.startsWith("uninstall", Qt::CaseInsensitive))
                expected << QString::fromUtf8(g_app_info_get_id(info));
        }
        // The list comes with a reference to each app, so both the nodes and the references are
        // released here.
        g_list_free_full(all, g_object_unref);

        QStringList ids;
        for (const auto &entry : list)
            ids << text(entry, "id");
        // Compares the sequence, not just the set, so a backend that sorted its result would fail.
        QCOMPARE(ids, expected);
        // Counting catches an id that is listed twice, which a test with contains() would let
        // pass.
        for (const QString &id : AppsFixture::shownIds())
            QVERIFY2(ids.count(id) == 1, qPrintable(id));
        for (const QString &id : AppsFixture::hiddenIds())
            QVERIFY2(!ids.contains(id), qPrintable(id));
        QCOMPARE(text(*entryWithId(list, "org.velto.Twice.desktop"), "label"),
                 QString("Twice Home"));
        QCOMPARE(text(*entryWithId(list, "org.velto.Unicode.desktop"), "label"),
                 QStringLiteral("Ünïcødé 応用"));
    }

    void entriesCarryAnIconOnlyWhenOneExists()
    {
        const QString dir = g_fixture->root() + "/keys";
        const EncodableList list = listApps(dir);
        for (const auto &entry : list) {
            const auto &map = *entry.getIf<EncodableMap>();
            const QString id = text(entry, "id");
            if (AppsFixture::idsWithoutIcon().contains(id)) {
                // An app without an icon has no "icon" key at all, not one with an empty text.
                QCOMPARE(map.size(), 2u);
                QVERIFY(map.count(EncodableValue("id")) && map.count(EncodableValue("label")));
            } else {
                QVERIFY2(map.size() == 3, qPrintable(id));
                QCOMPARE(text(entry, "icon"), expectedIconPath(dir, id));
            }
        }
    }

    void iconsAreResolvedByTheThemeRules_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QPoint>("pixel");
        // The colour tells which source file was chosen, and the pixel, in the 64 by 64 output,
        // tells how it was placed.
        QTest::addColumn<QColor>("color");
        QTest::newRow("exact size beats a near one")
                << "org.velto.Sized.desktop" << QPoint(32, 32) << QColor(Qt::red);
        QTest::newRow("user theme beats hicolor")
                << "org.velto.Override.desktop" << QPoint(32, 32) << QColor(Qt::magenta);
        // Pixel (1, 1) tells scaling from padding: a 48 pixel image centred in 64 would leave a
        // margin of (64 - 48) / 2 = 8 pixels, and this one would be empty.
        QTest::newRow("hicolor, scaled up from 48")
                << "org.velto.Hicolor.desktop" << QPoint(1, 1) << QColor(Qt::yellow);
        QTest::newRow("inherited SVG, centre")
                << "org.velto.Inherited.desktop" << QPoint(32, 32) << QColor(Qt::green);
        // Near the top edge and outside the drawn shape: the background must stay transparent
        // instead of being filled.
        QTest::newRow("inherited SVG keeps its shape")
                << "org.velto.Inherited.desktop" << QPoint(32, 4) << QColor(Qt::transparent);
        QTest::newRow("loose XPM in pixmaps")
                << "org.velto.Pixmap.desktop" << QPoint(60, 60) << QColor(Qt::blue);
        // The bottom left corner, which is covered only if the image fills the output to its last
        // row.
        QTest::newRow("absolute path")
                << "org.velto.Absolute.desktop" << QPoint(0, 63) << QColor(Qt::cyan);
    }
    void iconsAreResolvedByTheThemeRules()
    {
        QFETCH(QString, id);
        QFETCH(QPoint, pixel);
        QFETCH(QColor, color);
        const QString dir = g_fixture->root() + "/rules";
        const EncodableList list = listApps(dir);
        const auto *entry = entryWithId(list, id);
        QVERIFY(entry);
        const QString path = text(*entry, "icon");
        QCOMPARE(path, expectedIconPath(dir, id));
        // A reader and not a plain QImage, since it can also tell the format; that is asked before
        // read() moves past the image.
        QImageReader reader(path);
        QCOMPARE(reader.format(), QByteArray("png"));
        const QImage image = reader.read();
        QCOMPARE(image.size(), QSize(64, 64));
        QVERIFY(image.hasAlphaChannel());
        // Compared as 32-bit values, so differences in how QColor stores a colour do not count. A
        // transparent pixel must have all four channels at 0.
        QCOMPARE(image.pixelColor(pixel).rgba(), color.rgba());
    }

    void createsTheFolderAndLeavesNoTemporaryFile()
    {
        // Several levels are missing here, so creating just the last one would not be enough.
        const QString dir = g_fixture->root() + "/fresh/a/b/icons";
        const EncodableList list = listApps(dir);
        QVERIFY(QFileInfo(dir).isDir());
        QVERIFY(leftoverTemporaries(dir).isEmpty());
        int icons = 0;
        for (const auto &entry : list)
            icons += text(entry, "icon").isEmpty() ? 0 : 1;
        // One file per entry with an icon: nothing is written for the others, and no two entries
        // share a file.
        QCOMPARE(QDir(dir).entryList(QDir::Files).size(), icons);
    }

    void folderTextIsJoinedAsGiven()
    {
        // A trailing separator is kept: the name follows one more separator.
        const QString dir = g_fixture->root() + "/trailing/";
        const EncodableList list = listApps(dir);
        // The expected text has a double separator, ".../trailing//" and then the file name, so a
        // backend that normalised the path would fail.
        QCOMPARE(text(*entryWithId(list, "org.velto.Sized.desktop"), "icon"),
                 dir + "/" + QString::fromStdString(IconFileName(u"org.velto.Sized.desktop")));
    }

    void reusesWhateverExistsAtTheIconPath()
    {
        const QString dir = g_fixture->root() + "/existing";
        QDir().mkpath(dir);
        const QString emptyFile = expectedIconPath(dir, "org.velto.Sized.desktop");
        const QString folder = expectedIconPath(dir, "org.velto.Hicolor.desktop");
        // The QFile is a temporary, closed at the end of this statement, which leaves a file of 0
        // bytes.
        QFile(emptyFile).open(QIODevice::WriteOnly);
        QDir().mkpath(folder);

        const EncodableList list = listApps(dir);
        // Existence alone decides: neither an empty file nor a folder is replaced, and both are
        // still reported as the icon.
        QCOMPARE(text(*entryWithId(list, "org.velto.Sized.desktop"), "icon"), emptyFile);
        QCOMPARE(text(*entryWithId(list, "org.velto.Hicolor.desktop"), "icon"), folder);
        QCOMPARE(QFileInfo(emptyFile).size(), 0);
        QVERIFY(QFileInfo(folder).isDir());

        // A later call writes nothing: the written icons keep their first version.
        const QString written = expectedIconPath(dir, "org.velto.Inherited.desktop");
        // Cutting the file to 7 bytes marks it: a second export would restore a full PNG, so an
        // unchanged size shows that it was left alone.
        QFile::resize(written, 7);
        listApps(dir);
        QCOMPARE(QFileInfo(written).size(), 7);
    }

    void concurrentListingsShareTheFolderSafely()
    {
        const QString dir = g_fixture->root() + "/concurrent";
        constexpr int kWorkers = 6;
        // Sized before the threads start, so each writes its own element without a lock and the
        // vector never reallocates under them.
        std::vector<EncodableList> lists(kWorkers);
        std::vector<std::thread> workers;
        // `i` is captured by value because the loop changes it while the threads run.
        for (int i = 0; i < kWorkers; ++i)
            workers.emplace_back([&lists, i, dir] { lists[i] = listApps(dir); });
        for (auto &worker : workers)
            worker.join();
        // Equal lists mean that a thread that lost the race for a file still reported its icon.
        for (int i = 1; i < kWorkers; ++i)
            QVERIFY(lists[i] == lists[0]);
        QVERIFY(leftoverTemporaries(dir).isEmpty());
        for (const auto &entry : lists[0]) {
            const QString icon = text(entry, "icon");
            if (!icon.isEmpty())
                QCOMPARE(QImage(icon).size(), QSize(64, 64));
        }
    }

    void hostileIconSourcesGetTheGenericIcon()
    {
        // A FIFO would block a plain open() for good; the listing must end all the same.
        const QString dir = g_fixture->root() + "/hostile";
        const EncodableList list = listApps(dir);
        // These apps stay in the list; only their icon is left out.
        QCOMPARE(list.size(), std::size_t(AppsFixture::shownIds().size()));
        for (const QString &id : AppsFixture::hostileIconIds()) {
            const EncodableValue *entry = entryWithId(list, id);
            QVERIFY2(entry, qPrintable(id));
            QVERIFY2(text(*entry, "icon").isEmpty(), qPrintable(id));
            QVERIFY2(!QFileInfo::exists(expectedIconPath(dir, id)), qPrintable(id));
        }
        // The other apps still get theirs.
        QVERIFY(!text(*entryWithId(list, "org.velto.Sized.desktop"), "icon").isEmpty());
        QVERIFY(leftoverTemporaries(dir).isEmpty());
    }

    void themeFilesThatAreNoRegularFilesAreSkipped()
    {
        // A FIFO as a theme's index and as the user's settings: neither may block a lookup.
        const QString base = g_fixture->root() + "/fifo-themes";
        QDir().mkpath(base + "/Stuck/48x48/apps");
        // Checked, because without the FIFO the index would merely be missing and the lookup would
        // prove nothing.
        QVERIFY(::mkfifo(QFile::encodeName(base + "/Stuck/index.theme").constData(), 0600) == 0);
        IconThemeLookup lookup("Stuck", {base.toStdString()}, {});
        QVERIFY(lookup.findBest({"anything"}, 64).empty());
    }

    void aStoppedListingEndsWithoutExporting()
    {
        const QString dir = g_fixture->root() + "/stopped";
        // Set before the call, so the listing is asked to stop from the start and the outcome does
        // not depend on timing.
        const std::atomic<bool> stop {true};
        const EncodableValue value = ListApps(dir.toStdU16String(), stop);
        // Stopping still gives a list, just an empty one, so callers can read it as they read any
        // other.
        QVERIFY(value.getIf<EncodableList>());
        QVERIFY(value.getIf<EncodableList>()->empty());
        QVERIFY(QDir(dir).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    void themeNameComesFromTheUserSettings()
    {
        QCOMPARE(QString::fromStdString(IconThemeLookup::userThemeName()), QString("VeltoTest"));
    }

    void themedNamesNeverLeaveTheThemeFolders()
    {
        IconThemeLookup lookup;
        // One name climbs out of the folder, one is an absolute path and one is just the parent
        // folder; none may yield a file.
        QVERIFY(lookup.findBest({"../../abs/absolute-icon", "/etc/passwd", ".."}, 64).empty());
        // The unknown first name must not end the search. A hit here also shows that the lookup
        // works, so the empty result above is a refusal.
        QVERIFY(!lookup.findBest({"velto-nowhere", "velto-hicolor"}, 64).empty());
    }

    void launchStartsTheDesktopEntry()
    {
        // Removes the trace of an earlier launch, which would make the wait below succeed at once.
        QFile::remove(g_fixture->launchMarker());
        QVERIFY(LaunchApp(u"org.velto.Launch.desktop"));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(g_fixture->launchMarker()), 10000);
    }

    void launchRefusesWhatIsNoInstalledApp_data()
    {
        QTest::addColumn<QString>("id");
        QTest::newRow("unknown id") << "org.velto.Nowhere.desktop";
        // Starts with the id of a real app, so matching by prefix or passing the text to a shell
        // would launch something.
        QTest::newRow("shell syntax in the id") << "org.velto.Launch; touch x.desktop";
        // Points at an entry that can be launched by its plain id; only the id itself may be
        // accepted, not a path to it.
        QTest::newRow("a path") << "../applications/org.velto.Launch.desktop";
    }
    void launchRefusesWhatIsNoInstalledApp()
    {
        QFETCH(QString, id);
        QVERIFY(!LaunchApp(id.toStdU16String()));
    }
};

int main(int argc, char **argv)
{
    AppsFixture fixture; // before anything reads the XDG variables
    // Points at a local of main, which stays alive until qExec() has returned.
    g_fixture = &fixture;
    QGuiApplication app(argc, argv);
    LinuxBackendTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_linux_backend.moc"
