#pragma once

#if defined(_WIN32)
#if defined(VELTO_WINDOWS_APPS_PLUGIN_BUILD)
#define VELTO_WINDOWS_APPS_PLUGIN_EXPORT __declspec(dllexport)
#else
#define VELTO_WINDOWS_APPS_PLUGIN_EXPORT __declspec(dllimport)
#endif
#else
#define VELTO_WINDOWS_APPS_PLUGIN_EXPORT __attribute__((visibility("default")))
#endif

namespace velto::engine {
class PluginRegistrar;
}

// Registers the channel "veltosuite/windows_apps" on the registrar's messenger; the registrar
// owns the plugin from then on. Called once per engine on the UI thread.
extern "C" VELTO_WINDOWS_APPS_PLUGIN_EXPORT void
VeltoWindowsAppsPluginCApiRegisterWithRegistrar(velto::engine::PluginRegistrar *registrar);
