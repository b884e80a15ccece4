#include "native_plugins.h"

#include "url_launcher_plugin.h"

#include <velto/engine/engine.h>
#include <velto_windows_apps_plugin/velto_windows_apps_plugin_c_api.h>

void registerNativePlugins(velto::engine::Engine *engine)
{
    VeltoWindowsAppsPluginCApiRegisterWithRegistrar(
            engine->registrarForPlugin("VeltoWindowsAppsPluginCApi"));
    UrlLauncherPlugin::registerWithRegistrar(engine->registrarForPlugin("UrlLauncherPlugin"));
}
