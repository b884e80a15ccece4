// The icon export on arbitrary bytes given as the icon's source file. The first byte picks the
// file name's suffix (some image readers go by it); the rest is the file. An export either
// fails and leaves no target, or leaves a whole kIconSize square PNG; it never leaves a
// temporary file behind.

#include "fuzz_support.h"

#include "linux/icon_export.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include <array>

namespace {

QString g_folder;

constexpr std::array kSuffixes {"",     ".png", ".svg", ".svgz", ".xpm",  ".jpg", ".gif",
                                ".bmp", ".ico", ".xbm", ".pbm",  ".webp", ".tiff"};

} // namespace

// Font lookups for SVG text keep fontconfig's caches to the end of the process, which the leak
// check would report at exit.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // SVG icons draw text through the platform's fonts.
    new QGuiApplication(*argc, *argv);
    fuzz::silenceMessages();
    g_folder = fuzz::scratchFolder("icon-export");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    fuzz::clearFolder(g_folder);
    const QString source = g_folder + QStringLiteral("/icon")
            + QLatin1String(kSuffixes[data[0] % kSuffixes.size()]);
    const QString target = g_folder + QStringLiteral("/exported.png");
    FUZZ_CHECK(fuzz::writeFile(source, data + 1, size - 1), "the input is written as the source");

    const bool exported
            = velto_windows_apps::ExportIconPng(source.toStdString(), target.toStdString());

    const QStringList left = QDir(g_folder).entryList(QDir::Files | QDir::Hidden);
    if (exported) {
        const QImage image(target, "PNG");
        FUZZ_CHECK(!image.isNull(), "an exported icon is a whole PNG");
        FUZZ_CHECK(image.width() == velto_windows_apps::kIconSize
                           && image.height() == velto_windows_apps::kIconSize,
                   "an exported icon is a square of the icon size");
        FUZZ_CHECK(left.size() == 2, "nothing but the source and the icon is left");
    } else {
        FUZZ_CHECK(left.size() == 1, "a failed export leaves nothing behind");
    }
    return 0;
}
