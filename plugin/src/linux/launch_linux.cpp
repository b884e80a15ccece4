#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include "common/platform.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

extern char **environ;

namespace velto_windows_apps {

namespace {

using Environment = std::vector<std::pair<std::string, std::string>>;

// The environment as the program was started, taken when the library is loaded, before the
// toolkit or any library changes its own copy. Apps started from the home screen get this one.
// The start-up token of our own start is not theirs: the desktop gives each launch its own.
Environment takeStartEnvironment()
{
    Environment variables;
    for (char **entry = environ; entry && *entry; ++entry) {
        const std::string_view text(*entry);
        const auto equals = text.find('=');
        if (equals == std::string_view::npos || equals == 0)
            continue;
        std::string name(text.substr(0, equals));
        if (name == "DESKTOP_STARTUP_ID" || name == "XDG_ACTIVATION_TOKEN")
            continue;
        variables.emplace_back(std::move(name), std::string(text.substr(equals + 1)));
    }
    return variables;
}

const Environment g_startEnvironment = takeStartEnvironment();

// A launch context with exactly the start environment: what was added since is taken away,
// what was changed is put back. GIO adds the launch's own variables (startup notice, the
// desktop file) to it where it provides them.
GAppLaunchContext *makeLaunchContext()
{
    GAppLaunchContext *context = g_app_launch_context_new();
    char **now = g_get_environ();
    for (char **entry = now; entry && *entry; ++entry) {
        const std::string_view text(*entry);
        const std::string name(text.substr(0, text.find('=')));
        bool known = false;
        for (const auto &variable : g_startEnvironment)
            known = known || variable.first == name;
        if (!known)
            g_app_launch_context_unsetenv(context, name.c_str());
    }
    g_strfreev(now);
    for (const auto &[name, value] : g_startEnvironment)
        g_app_launch_context_setenv(context, name.c_str(), value.c_str());
    return context;
}

} // namespace

bool LaunchApp(const std::u16string &id)
{
    const std::string desktopId = Utf16ToUtf8(id);
    // Only ids of installed desktop files resolve; the id is never part of a command line.
    GDesktopAppInfo *info = g_desktop_app_info_new(desktopId.c_str());
    if (!info)
        return false;
    GAppLaunchContext *context = makeLaunchContext();
    GError *error = nullptr;
    const gboolean started = g_app_info_launch(G_APP_INFO(info), nullptr, context, &error);
    if (error)
        g_error_free(error);
    g_object_unref(context);
    g_object_unref(info);
    return started;
}

} // namespace velto_windows_apps
