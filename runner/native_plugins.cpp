/*
 * Asks the engine for a registrar under each plugin's name and hands it to that plugin's own
 * registration function; the desktop host comes last and is compiled in on Linux alone.
 */
#include "native_plugins.h"

#include "url_launcher_plugin.h"

#include <velto/engine/engine.h>
#include <velto_windows_apps_plugin/velto_windows_apps_plugin_c_api.h>

#ifdef Q_OS_LINUX
#include "desktop_host.h"
#endif

void registerNativePlugins(velto::engine::Engine *engine)
{
    VeltoWindowsAppsPluginCApiRegisterWithRegistrar(
            engine->registrarForPlugin("VeltoWindowsAppsPluginCApi"));
    UrlLauncherPlugin::registerWithRegistrar(engine->registrarForPlugin("UrlLauncherPlugin"));
#ifdef Q_OS_LINUX
    // The desktop answers the home screen's host channel here; elsewhere nothing does.
    DesktopHost::registerWithRegistrar(engine->registrarForPlugin("DesktopHost"));
#endif
}
