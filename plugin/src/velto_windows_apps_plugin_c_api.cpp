/*
 * Exposes plugin registration as one free function that forwards to the plugin class.
 */
#include "velto_windows_apps_plugin/velto_windows_apps_plugin_c_api.h"

#include "velto_windows_apps_plugin.h"

void VeltoWindowsAppsPluginCApiRegisterWithRegistrar(velto::engine::PluginRegistrar *registrar)
{
    velto_windows_apps::VeltoWindowsAppsPlugin::RegisterWithRegistrar(registrar);
}
