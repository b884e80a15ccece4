// A console program around the Windows backend: lists the Applications folder into an icon
// folder and prints one line per app, so the backend can be tried without the runner.
#include "common/platform.h"
#include "wide_text.h"

#include <velto/engine/standard_codec.h>

#include <windows.h>

#include <cstdio>

int wmain(int argc, wchar_t **argv)
{
    using namespace velto_windows_apps;
    if (argc < 2) {
        std::fprintf(stderr, "usage: list_apps ICON_FOLDER [APP_ID_TO_LAUNCH]\n");
        return 2;
    }
    SetConsoleOutputCP(CP_UTF8);
    const auto apps = ListApps(FromWide(argv[1]));
    const auto *list = apps.getIf<velto::engine::EncodableList>();
    for (const auto &entry : *list)
        std::printf("%s\n", entry.toDebugString().c_str());
    const auto encoded = velto::engine::StandardCodec::encodeSuccessEnvelope(apps);
    std::printf("%zu apps, %zu bytes encoded\n", list->size(), encoded.size());
    if (argc > 2)
        std::printf("launch: %s\n", LaunchApp(FromWide(argv[2])) ? "true" : "false");
    return 0;
}
