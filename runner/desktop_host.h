#pragma once

#include <velto/engine/method_channel.h>
#include <velto/engine/plugin_registrar.h>

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

// The home screen's host on a Linux desktop: answers the channel "velto_home" from the
// desktop's own records (GIO's reading of the desktop entries and of mimeapps.list), and tells
// the app when apps are installed, changed or removed.
//
// Nothing here goes through a shell: addresses open with the desktop's default handler, and
// settings apps start by their desktop id. Methods with no desktop source ("usage", "torch",
// "askUsage", the suite's calls) answer "not implemented", so the app takes its fallback.
class DesktopHost : public velto::engine::Plugin {
public:
    static constexpr const char *kChannel = "velto_home";
    // Calls from the host to the app travel on a channel of their own: the messenger keeps one
    // handler per name, and the app's side of "velto_home" is the caller, not the handler.
    static constexpr const char *kToAppChannel = "velto_home/from_host";

    // What the host does to the desktop. Tests replace the parts that would start programs.
    struct Desktop {
        // Opens a URI with the desktop's default handler for its scheme or type.
        std::function<bool(const QString &uri, QString *error)> openUri;
        // Starts an installed app by its desktop id.
        std::function<bool(const QString &desktopId, QString *error)> launch;
        // True when a desktop entry with this id is installed (and its TryExec is met).
        std::function<bool(const QString &desktopId)> installed;
    };
    static Desktop realDesktop();

    static void registerWithRegistrar(velto::engine::PluginRegistrar *registrar);

    DesktopHost(velto::engine::BinaryMessenger *messenger, Desktop desktop, bool watchApps);
    ~DesktopHost() override;

    // The desktop ids tried, in order, to open a settings panel: "android" (the settings app's
    // main window), "wifi", "bluetooth", "airplane" (the network panel) or "homeSettings" (the
    // default-applications panel). The family of the running desktop comes first.
    static QStringList settingsCandidates(const QString &which, const QString &currentDesktop);

    // The desktop's default apps by type, as desktop ids; none where the desktop names none.
    struct DefaultApps {
        std::optional<QString> browser;
        std::optional<QString> mail;
        std::optional<QString> files;
        std::optional<QString> terminal;
    };
    static DefaultApps defaultApps();
    // The terminal named by the xdg-terminals.list files of the configuration folders.
    static std::optional<QString>
    defaultTerminal(const std::function<bool(const QString &)> &installed);

    // True for an address a web search may open: http or https with a host.
    static bool isWebAddress(const QString &url);

    // Apps were installed, changed or removed: the app is told to read its catalogue again.
    void appsChanged();

private:
    void handle(const velto::engine::MethodCall &call,
                std::unique_ptr<velto::engine::MethodResult> result);

    velto::engine::MethodChannel m_channel;
    velto::engine::MethodChannel m_toApp;
    Desktop m_desktop;
    void *m_monitor = nullptr; // GAppInfoMonitor, kept opaque so that GIO stays out of Qt code
    unsigned long m_monitorHandler = 0;
};
