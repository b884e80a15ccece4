/*
 * Builds a small desktop installation on disk and points the process's environment at it, so that
 * app listing and icon lookup meet known files instead of the machine's own. The constructor does
 * all the work: it lays out one user and two system data folders, sets the XDG variables, then
 * writes icon themes, icons and desktop entries through the three write helpers. The static lists
 * state what a listing should make of those entries, so an entry and the lists have to change
 * together. The environment belongs to the whole process, so the fixture must exist before the
 * code under test looks up its folders.
 */
#include "apps_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <sys/stat.h>

namespace {

// Neither directory is scalable, so size matching decides: a 64 px request fits 64x64 exactly,
// while 48x48 with the default threshold of 2 covers only 46 to 50.
const char *const kThemeIndex = R"([Icon Theme]
Name=Velto Test
Inherits=VeltoBase
Directories=48x48/apps,64x64/apps

[48x48/apps]
Size=48
Type=Threshold

[64x64/apps]
Size=64
Type=Fixed
)";

const char *const kBaseIndex = R"([Icon Theme]
Name=Velto Base
Directories=scalable/apps

[scalable/apps]
Size=128
MinSize=16
MaxSize=256
Type=Scalable
)";

// No icon is written to scalable/apps here, so a 64 px request for velto-hicolor has to settle for
// the 48 px file.
const char *const kHicolorIndex = R"([Icon Theme]
Name=Hicolor
Directories=48x48/apps,scalable/apps

[48x48/apps]
Size=48
Type=Threshold

[scalable/apps]
Size=128
MinSize=8
MaxSize=512
Type=Scalable
)";

// A wide green bar: rendered at 64 px it must keep its 2:1 shape, centred.
const char *const kWideSvg
        = R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="16" viewBox="0 0 32 16">
<rect width="32" height="16" fill="#00ff00"/></svg>
)";

// Four by four pixels, one colour, one character per pixel: a solid blue square.
const char *const kXpm = R"(/* XPM */
static char *icon[] = {
"4 4 1 1",
"x c #0000FF",
"xxxx",
"xxxx",
"xxxx",
"xxxx"};
)";

} // namespace

AppsFixture::AppsFixture()
{
    const QString r = m_dir.path();
    const QString home = r + "/home";
    const QString dataHome = r + "/data-home";
    const QString sys1 = r + "/sys1";
    const QString sys2 = r + "/sys2";
    // Only home depends on this loop, since nothing is written there later; the write helpers make
    // the parent folders of their own files.
    for (const QString &dir : {home, dataHome + "/applications", sys1 + "/applications",
                               sys2 + "/applications", r + "/config/gtk-3.0", r + "/abs"})
        QDir().mkpath(dir);
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_DATA_HOME", dataHome.toUtf8());
    // Order is priority: sys1 is searched before sys2.
    qputenv("XDG_DATA_DIRS", (sys1 + ":" + sys2).toUtf8());
    qputenv("XDG_CONFIG_HOME", (r + "/config").toUtf8());
    // This folder is never created, so no system-wide configuration gets in.
    qputenv("XDG_CONFIG_DIRS", (r + "/config-dirs").toUtf8());
    // OnlyShowIn and NotShowIn in the entries below are judged against this name.
    qputenv("XDG_CURRENT_DESKTOP", "Velto");

    // Makes VeltoTest the user's theme; velto-sized and velto-inherited can be found only through
    // it.
    writeText(r + "/config/gtk-3.0/settings.ini", "[Settings]\ngtk-icon-theme-name=VeltoTest\n");
    writeText(sys1 + "/icons/VeltoTest/index.theme", kThemeIndex);
    writeText(sys2 + "/icons/VeltoBase/index.theme", kBaseIndex);
    writeText(sys1 + "/icons/hicolor/index.theme", kHicolorIndex);

    // The exact size beats a near one; the user's theme beats hicolor; parents are searched.
    writeIcon(sys1 + "/icons/VeltoTest/48x48/apps/velto-sized.png", 48, 48, Qt::blue);
    // The exact size lies in the later data folder, so a search that stops at sys1 gives the blue
    // 48 px icon instead of this red one.
    writeIcon(sys2 + "/icons/VeltoTest/64x64/apps/velto-sized.png", 64, 64, Qt::red);
    writeText(sys2 + "/icons/VeltoBase/scalable/apps/velto-inherited.svg", kWideSvg);
    writeIcon(sys1 + "/icons/hicolor/48x48/apps/velto-hicolor.png", 48, 48, Qt::yellow);
    writeIcon(sys1 + "/icons/VeltoTest/48x48/apps/velto-override.png", 48, 48, Qt::magenta);
    writeIcon(sys1 + "/icons/hicolor/48x48/apps/velto-override.png", 48, 48, Qt::black);
    writeText(sys2 + "/pixmaps/velto-pixmap.xpm", kXpm);
    writeIcon(r + "/abs/absolute-icon.png", 32, 32, Qt::cyan);

    // Shared tail of the entries; Launch leaves it out because it has its own Exec.
    const QString app = QStringLiteral("Type=Application\nExec=true\n");
    writeDesktop(sys1, "org.velto.Sized", "Name=Sized\nIcon=velto-sized\n" + app);
    writeDesktop(sys1, "org.velto.Inherited", "Name=Inherited\nIcon=velto-inherited\n" + app);
    writeDesktop(sys1, "org.velto.Hicolor", "Name=Hicolor\nIcon=velto-hicolor\n" + app);
    // The name carries its suffix: a lookup that simply appends .png would ask for
    // velto-override.png.png and find nothing.
    writeDesktop(sys1, "org.velto.Override", "Name=Override\nIcon=velto-override.png\n" + app);
    writeDesktop(sys1, "org.velto.Pixmap", "Name=Pixmap\nIcon=velto-pixmap\n" + app);
    writeDesktop(sys1, "org.velto.Absolute",
                 "Name=Absolute\nIcon=" + r + "/abs/absolute-icon.png\n" + app);
    writeDesktop(sys1, "org.velto.Missing", "Name=Missing\nIcon=velto-nowhere\n" + app);
    writeDesktop(sys1, "org.velto.NoIcon", "Name=No Icon\n" + app);
    writeDesktop(sys1, "org.velto.Unicode",
                 QStringLiteral("Name=Ünïcødé 応用\nIcon=velto-sized\n") + app);
    // The quotes hand the whole command to sh as one argument, so the shell does the redirect and
    // the marker file proves the launch.
    writeDesktop(sys1, "org.velto.Launch",
                 "Name=Launch Me\nType=Application\nExec=sh -c \"echo launched > " + launchMarker()
                         + "\"\n");
    // Uninstallers go by the first nine letters of the label only.
    writeDesktop(sys1, "org.velto.Uninstall", "Name=Uninstall\n" + app);
    // This and the next entry vary the case, and both belong to hiddenIds; Uninstal has only eight
    // letters and Foo Uninstall starts differently, so those two stay shown.
    writeDesktop(sys1, "org.velto.UninstallFoo", "Name=uninstall Foo\n" + app);
    writeDesktop(sys1, "org.velto.Uninstaller", "Name=UNINSTALLER\n" + app);
    writeDesktop(sys1, "org.velto.Uninstal", "Name=Uninstal\n" + app);
    writeDesktop(sys1, "org.velto.FooUninstall", "Name=Foo Uninstall\n" + app);
    // The desktop's visibility rules.
    writeDesktop(sys1, "org.velto.NoDisplay", "Name=No Display\nNoDisplay=true\n" + app);
    writeDesktop(sys1, "org.velto.KdeOnly", "Name=KDE Only\nOnlyShowIn=KDE;\n" + app);
    writeDesktop(sys1, "org.velto.VeltoOnly", "Name=Velto Only\nOnlyShowIn=Velto;\n" + app);
    writeDesktop(sys1, "org.velto.NotHere", "Name=Not Here\nNotShowIn=Velto;\n" + app);
    writeDesktop(sys1, "org.velto.TryExec",
                 "Name=Try Exec\nTryExec=/nonexistent/velto-tool\n" + app);
    // Icon sources that must never be read: a FIFO (a blocking open would hang the listing for
    // good), a device that never ends, a folder, and a whole PNG padded past the size cap.
    const QString fifo = r + "/abs/fifo-icon.png";
    ::mkfifo(QFile::encodeName(fifo).constData(), 0600);
    QDir().mkpath(r + "/abs/folder-icon.png");
    const QString huge = r + "/abs/huge-icon.png";
    writeIcon(huge, 32, 32, Qt::green);
    // The size becomes 16777216 + 4096 = 16781312 bytes. The image at the start stays decodable,
    // so only a size check can refuse it.
    QFile::resize(huge, (qint64(16) << 20) + 4096); // sparse: costs no disk
    writeDesktop(sys1, "org.velto.FifoIcon", "Name=Fifo Icon\nIcon=" + fifo + "\n" + app);
    writeDesktop(sys1, "org.velto.DeviceIcon", "Name=Device Icon\nIcon=/dev/zero\n" + app);
    writeDesktop(sys1, "org.velto.FolderIcon",
                 "Name=Folder Icon\nIcon=" + r + "/abs/folder-icon.png\n" + app);
    writeDesktop(sys1, "org.velto.HugeIcon", "Name=Huge Icon\nIcon=" + huge + "\n" + app);
    // One id in two data folders: the user's copy wins.
    writeDesktop(dataHome, "org.velto.Twice", "Name=Twice Home\n" + app);
    writeDesktop(sys2, "org.velto.Twice", "Name=Twice System\n" + app);
}

// Every id written by the constructor is either here or in hiddenIds. Twice stands here once
// although two files carry it.
QStringList AppsFixture::shownIds()
{
    return {"org.velto.Sized.desktop",      "org.velto.Inherited.desktop",
            "org.velto.Hicolor.desktop",    "org.velto.Override.desktop",
            "org.velto.Pixmap.desktop",     "org.velto.Absolute.desktop",
            "org.velto.Missing.desktop",    "org.velto.NoIcon.desktop",
            "org.velto.Unicode.desktop",    "org.velto.Launch.desktop",
            "org.velto.Uninstal.desktop",   "org.velto.FooUninstall.desktop",
            "org.velto.VeltoOnly.desktop",  "org.velto.Twice.desktop",
            "org.velto.FifoIcon.desktop",   "org.velto.DeviceIcon.desktop",
            "org.velto.FolderIcon.desktop", "org.velto.HugeIcon.desktop"};
}

// A bad icon source costs an app its icon, not its place: these ids are also in shownIds.
QStringList AppsFixture::hostileIconIds()
{
    return {"org.velto.FifoIcon.desktop", "org.velto.DeviceIcon.desktop",
            "org.velto.FolderIcon.desktop", "org.velto.HugeIcon.desktop"};
}

QStringList AppsFixture::hiddenIds()
{
    return {"org.velto.Uninstall.desktop",   "org.velto.UninstallFoo.desktop",
            "org.velto.Uninstaller.desktop", "org.velto.NoDisplay.desktop",
            "org.velto.KdeOnly.desktop",     "org.velto.NotHere.desktop",
            "org.velto.TryExec.desktop"};
}

// A subset of shownIds. Besides Missing, whose icon name matches no file, and the hostile ones,
// these entries have no Icon key at all.
QStringList AppsFixture::idsWithoutIcon()
{
    return QStringList {"org.velto.Missing.desktop",      "org.velto.NoIcon.desktop",
                        "org.velto.Launch.desktop",       "org.velto.Uninstal.desktop",
                        "org.velto.FooUninstall.desktop", "org.velto.VeltoOnly.desktop",
                        "org.velto.Twice.desktop"}
    + hostileIconIds();
}

// Takes the id without .desktop, while the id lists include it. The body follows the group header
// directly, so it must consist of whole key lines.
void AppsFixture::writeDesktop(const QString &dataDir, const QString &id, const QString &body)
{
    writeText(dataDir + "/applications/" + id + ".desktop", ("[Desktop Entry]\n" + body).toUtf8());
}

void AppsFixture::writeIcon(const QString &path, int width, int height, Qt::GlobalColor color)
{
    QDir().mkpath(QFileInfo(path).path());
    QImage image(width, height, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so the fill is needed; the flat colour also tells a test
    // which file the lookup chose.
    image.fill(color);
    image.save(path, "PNG");
}

void AppsFixture::writeText(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
}
