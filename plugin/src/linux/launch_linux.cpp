#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include "common/platform.h"

namespace velto_windows_apps {

bool LaunchApp(const std::u16string &id)
{
    const std::string desktopId = Utf16ToUtf8(id);
    // Only ids of installed desktop files resolve; the id is never part of a command line.
    GDesktopAppInfo *info = g_desktop_app_info_new(desktopId.c_str());
    if (!info)
        return false;
    GError *error = nullptr;
    const gboolean started = g_app_info_launch(G_APP_INFO(info), nullptr, nullptr, &error);
    if (error)
        g_error_free(error);
    g_object_unref(info);
    return started;
}

} // namespace velto_windows_apps
