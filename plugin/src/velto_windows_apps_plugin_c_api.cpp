#include "velto_windows_apps_plugin/velto_windows_apps_plugin_c_api.h"

#include <velto/engine/plugin_registrar.h>

void VeltoWindowsAppsPluginCApiRegisterWithRegistrar(velto::engine::PluginRegistrar *registrar)
{
    (void)registrar;
}
