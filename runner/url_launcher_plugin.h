#pragma once

#include <velto/engine/method_channel.h>
#include <velto/engine/plugin_registrar.h>

#include <QUrl>

#include <functional>
#include <memory>

// Opens web and mail addresses with the desktop's handler. Channel "velto/url_launcher",
// method "launch" with {"url": text} -> bool. Only http, https and mailto are ever opened: any
// other scheme (file, a custom handler, ...) could start arbitrary programs.
class UrlLauncherPlugin : public velto::engine::Plugin {
public:
    using Opener = std::function<bool(const QUrl &)>;

    static constexpr const char *kChannel = "velto/url_launcher";

    static void registerWithRegistrar(velto::engine::PluginRegistrar *registrar,
                                      Opener opener = {});
    static bool isAllowed(const QUrl &url);

    UrlLauncherPlugin(velto::engine::BinaryMessenger *messenger, Opener opener);

private:
    velto::engine::MethodChannel m_channel;
    Opener m_opener;
};
