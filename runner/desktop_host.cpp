// GIO's headers use the word "signals", which Qt defines as a macro: they come first.
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include "desktop_host.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

using namespace velto::engine;

namespace {

// Owns one GObject reference or GLib allocation for the length of a scope.
struct GObjectDeleter {
    // Calls g_object_unref and nothing else, so a GError or a gchar string needs its own free
    // call, as in takeError() and for iconText in handle().
    void operator()(gpointer object) const
    {
        if (object)
            g_object_unref(object);
    }
};
template<typename T> using GObjectPtr = std::unique_ptr<T, GObjectDeleter>;

// Consumes the error: the text is copied and the GError freed, so the caller must not touch it
// again. Null, which GIO leaves on success, gives an empty string.
QString takeError(GError *error)
{
    if (!error)
        return QString();
    QString text = QString::fromUtf8(error->message);
    g_error_free(error);
    return text;
}

// Copies and does not free, which suits the strings GIO only lends; null becomes empty.
QString fromUtf8(const char *text)
{
    return text ? QString::fromUtf8(text) : QString();
}

// A missing key and a value that is not a string both give nullopt; an empty string is still a
// value.
std::optional<QString> text(const EncodableValue &arguments, const char *key)
{
    const auto *value = findKey(arguments, key);
    const auto *string = value ? value->getIf<std::string>() : nullptr;
    if (!string)
        return std::nullopt;
    return QString::fromStdString(*string);
}

EncodableValue optionalText(const std::optional<QString> &value)
{
    return value ? EncodableValue(value->toStdString()) : EncodableValue();
}

// The desktop families whose settings apps are known, each with its desktop ids per panel; a
// family's first id that is installed is the one started.
struct SettingsFamily {
    // Must be upper case: settingsCandidates() upper-cases the current desktop before it compares.
    const char *desktopName; // as XDG_CURRENT_DESKTOP names it
    // In each list the preferred id comes first and unused places are null, which
    // settingsCandidates() skips.
    const char *main[3];
    const char *network[3];
    const char *wifi[3];
    const char *bluetooth[3];
    const char *defaultApps[3];
};

constexpr SettingsFamily kFamilies[] = {
        {"GNOME",
         {"org.gnome.Settings.desktop", "gnome-control-center.desktop", nullptr},
         {"gnome-network-panel.desktop", "gnome-wifi-panel.desktop", nullptr},
         {"gnome-wifi-panel.desktop", "gnome-network-panel.desktop", nullptr},
         {"gnome-bluetooth-panel.desktop", nullptr, nullptr},
         {"gnome-default-apps-panel.desktop", nullptr, nullptr}},
        {"KDE",
         {"systemsettings.desktop", "kdesystemsettings.desktop", nullptr},
         {"kcm_networkmanagement.desktop", nullptr, nullptr},
         {"kcm_networkmanagement.desktop", nullptr, nullptr},
         {"kcm_bluetooth.desktop", nullptr, nullptr},
         {"kcm_componentchooser.desktop", nullptr, nullptr}},
        {"XFCE",
         {"xfce-settings-manager.desktop", nullptr, nullptr},
         {nullptr, nullptr, nullptr},
         {nullptr, nullptr, nullptr},
         {nullptr, nullptr, nullptr},
         {"xfce4-mime-settings.desktop", "exo-preferred-applications.desktop", nullptr}},
};

// FALSE also accepts handlers that take plain files but no URIs. The id belongs to the app info,
// so it is copied before `info` lets go of it; an app info without an id counts as no default.
std::optional<QString> defaultFor(const char *type)
{
    GObjectPtr<GAppInfo> info(g_app_info_get_default_for_type(type, FALSE));
    if (!info)
        return std::nullopt;
    const char *id = g_app_info_get_id(info.get());
    return id ? std::optional(QString::fromUtf8(id)) : std::nullopt;
}

void onAppsChanged(GAppInfoMonitor *, gpointer host);

} // namespace

// The functions capture nothing, so the returned value depends on no host and may be copied or
// outlive one. Callers may pass a null `error` when they don't want the reason.
DesktopHost::Desktop DesktopHost::realDesktop()
{
    Desktop desktop;
    desktop.openUri = [](const QString &uri, QString *error) {
        GError *failure = nullptr;
        const bool opened
                = g_app_info_launch_default_for_uri(uri.toUtf8().constData(), nullptr, &failure);
        // takeError runs in both branches because the GError is ours to free even when nobody
        // wants its text.
        if (error)
            *error = takeError(failure);
        else
            takeError(failure);
        return opened;
    };
    desktop.launch = [](const QString &desktopId, QString *error) {
        GObjectPtr<GDesktopAppInfo> info(g_desktop_app_info_new(desktopId.toUtf8().constData()));
        if (!info) {
            if (error)
                *error = QStringLiteral("%1 is not installed").arg(desktopId);
            return false;
        }
        GError *failure = nullptr;
        // The two null arguments mean no files to open and no launch context.
        const bool started = g_app_info_launch(G_APP_INFO(info.get()), nullptr, nullptr, &failure);
        const QString message = takeError(failure);
        if (error)
            *error = message;
        return started;
    };
    desktop.installed = [](const QString &desktopId) {
        // The lookup also makes GIO read the application folders; the constructor and
        // appsChanged() call it for that effect alone.
        GObjectPtr<GDesktopAppInfo> info(g_desktop_app_info_new(desktopId.toUtf8().constData()));
        return info != nullptr;
    };
    return desktop;
}

void DesktopHost::registerWithRegistrar(PluginRegistrar *registrar)
{
    registrar->addPlugin(
            std::make_unique<DesktopHost>(registrar->messenger(), realDesktop(), true));
}

// `desktop` supplies the functions that open, launch and look up apps, so other ones can stand in
// for GIO there. With `watchApps` false no monitor is obtained and no change is announced.
DesktopHost::DesktopHost(BinaryMessenger *messenger, Desktop desktop, bool watchApps)
    : m_channel(messenger, kChannel)
    , m_toApp(messenger, kToAppChannel)
    , m_desktop(std::move(desktop))
{
    m_channel.setMethodCallHandler(
            [this](const MethodCall &call, std::unique_ptr<MethodResult> result) {
                handle(call, std::move(result));
            });
    if (watchApps) {
        // The call returns a reference that the destructor gives back. Signals arrive through the
        // GLib main context that was the thread's default at this point, so that context has to be
        // iterated for changes to be noticed.
        GAppInfoMonitor *monitor = g_app_info_monitor_get();
        m_monitor = monitor;
        m_monitorHandler = g_signal_connect(monitor, "changed", G_CALLBACK(onAppsChanged), this);
        // The monitor reports only folders GIO has read; read them now, before the first change.
        m_desktop.installed(QStringLiteral("velto-home-screen-none.desktop"));
    }
}

// Both the channel handler and the signal hold a bare `this`, so both are cut off before the
// members go. Disconnecting comes before the unref because the monitor may live on through other
// references and would then call a dead host.
DesktopHost::~DesktopHost()
{
    m_channel.setMethodCallHandler(nullptr);
    if (m_monitor) {
        g_signal_handler_disconnect(m_monitor, m_monitorHandler);
        g_object_unref(m_monitor);
    }
}

namespace {
// The pointer is the `this` given to g_signal_connect; the destructor's disconnect keeps it from
// being used after the host is gone.
void onAppsChanged(GAppInfoMonitor *, gpointer host)
{
    static_cast<DesktopHost *>(host)->appsChanged();
}
} // namespace

void DesktopHost::appsChanged()
{
    // GIO drops a changed folder's watch until the folder is read again: read it now, so that
    // the next change is reported too. The app refreshes the catalogue itself.
    m_desktop.installed(QStringLiteral("velto-home-screen-none.desktop"));
    // The message carries no detail of what changed, and the three null handlers mean that no
    // answer is used.
    m_toApp.invokeMethod("appsChanged", EncodableValue(),
                         std::make_unique<MethodResultFunctions>(nullptr, nullptr, nullptr));
}

// Returns the ids in the order to try them. For "wifi" under KDE that is kcm_networkmanagement,
// systemsettings and kdesystemsettings, then GNOME's two panels and two main apps, then the XFCE
// manager. An unknown `which` gives an empty list, which handle() reports as unavailable.
QStringList DesktopHost::settingsCandidates(const QString &which, const QString &currentDesktop)
{
    // The variable may hold several names: "ubuntu:GNOME" becomes UBUNTU and GNOME, and one match
    // is enough.
    const QStringList running = currentDesktop.toUpper().split(u':', Qt::SkipEmptyParts);
    QList<const SettingsFamily *> families;
    for (const SettingsFamily &family : kFamilies) {
        // A running family moves to the front and the others keep table order: with KDE running
        // the order is KDE, GNOME, XFCE. The others stay as a fallback, since their apps may be
        // installed too.
        if (running.contains(QLatin1String(family.desktopName)))
            families.prepend(&family);
        else
            families.append(&family);
    }
    QStringList ids;
    // Taking the array by reference keeps its length for the loop. An id met twice keeps its
    // first, preferred place.
    const auto add = [&ids](const char *const(&list)[3]) {
        for (const char *id : list) {
            if (id && !ids.contains(QLatin1String(id)))
                ids.append(QLatin1String(id));
        }
    };
    for (const SettingsFamily *family : families) {
        if (which == QLatin1String("homeSettings")) {
            // Only the default-applications panel: the main window is not what was asked for.
            add(family->defaultApps);
            continue;
        }
        if (which == QLatin1String("wifi"))
            add(family->wifi);
        else if (which == QLatin1String("bluetooth"))
            add(family->bluetooth);
        else if (which == QLatin1String("airplane"))
            add(family->network);
        else if (which != QLatin1String("android"))
            return {};
        // The main window follows the family's own panel and precedes the next family, so the
        // running desktop's main window wins over another desktop's exact panel. "android" adds no
        // panel and gets here directly.
        add(family->main);
    }
    return ids;
}

// Searches the terminal lists folder by folder and returns the first entry that `installed`
// accepts. Files that cannot be opened are passed over, and nullopt means no list named an
// installed terminal.
std::optional<QString>
DesktopHost::defaultTerminal(const std::function<bool(const QString &)> &installed)
{
    QStringList folders;
    // An empty variable is treated like an unset one, here and for XDG_CONFIG_DIRS below.
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    folders.append(configHome.isEmpty() ? QDir::homePath() + QStringLiteral("/.config")
                                        : configHome);
    const QString configDirs = qEnvironmentVariable("XDG_CONFIG_DIRS");
    folders.append(configDirs.isEmpty() ? QStringList {QStringLiteral("/etc/xdg")}
                                        : configDirs.split(u':', Qt::SkipEmptyParts));
    QStringList names;
    // "ubuntu:GNOME" gives ubuntu-xdg-terminals.list and gnome-xdg-terminals.list, tried in that
    // order before the general name.
    for (const QString &desktop :
         qEnvironmentVariable("XDG_CURRENT_DESKTOP").toLower().split(u':', Qt::SkipEmptyParts))
        names.append(desktop + QStringLiteral("-xdg-terminals.list"));
    names.append(QStringLiteral("xdg-terminals.list"));
    // Folders are the outer loop, so the user's general list wins over a desktop-specific list in
    // a system folder.
    for (const QString &folder : std::as_const(folders)) {
        for (const QString &name : std::as_const(names)) {
            QFile file(folder + u'/' + name);
            if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
                continue;
            while (!file.atEnd()) {
                QString line = QString::fromUtf8(file.readLine()).trimmed();
                // Blank lines, comments and "-" entries name no terminal to start.
                if (line.isEmpty() || line.startsWith(u'#') || line.startsWith(u'-'))
                    continue;
                if (line.startsWith(u'+'))
                    line.remove(0, 1);
                // An entry may name one of the app's actions after a colon.
                const QString id = line.section(u':', 0, 0);
                // "+term.desktop:new-window" has become "term.desktop" by now. The suffix test
                // drops lines that are not desktop ids before the costlier lookup.
                if (id.endsWith(QLatin1String(".desktop")) && installed(id))
                    return id;
            }
        }
    }
    return std::nullopt;
}

// Asks again on each call, so a changed default shows at once. The terminal comes from the list
// files instead of a content type, and its check uses realDesktop(), not the functions given to
// the host.
DesktopHost::DefaultApps DesktopHost::defaultApps()
{
    DefaultApps apps;
    apps.browser = defaultFor("x-scheme-handler/https");
    apps.mail = defaultFor("x-scheme-handler/mailto");
    apps.files = defaultFor("inode/directory");
    apps.terminal = defaultTerminal(realDesktop().installed);
    return apps;
}

// openUri starts whatever app handles a scheme, so anything but http and https, such as "file:" or
// "mailto:", is refused here. Strict parsing rejects malformed text instead of repairing it, and
// the host test rejects addresses that name no server.
bool DesktopHost::isWebAddress(const QString &url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    return parsed.isValid() && !parsed.host().isEmpty()
            && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// Each path through a branch answers `result` exactly once; a new branch has to keep that, early
// returns included.
void DesktopHost::handle(const MethodCall &call, std::unique_ptr<MethodResult> result)
{
    const std::string &method = call.method;
    if (method == "webSearch") {
        const auto url = text(call.arguments, "url");
        if (!url || !isWebAddress(*url)) {
            result->error("bad_url", "a web search needs an http or https address");
            return;
        }
        QString error;
        if (!m_desktop.openUri(*url, &error)) {
            result->error("unavailable", error.toStdString());
            return;
        }
        result->success();
    } else if (method == "openSettings" || method == "homeSettings") {
        // A missing `which` becomes an empty string, for which there are no candidates, so the
        // call ends in the "unavailable" answer below.
        const QString which = method == "homeSettings"
                ? QStringLiteral("homeSettings")
                : text(call.arguments, "which").value_or(QString());
        const QStringList candidates
                = settingsCandidates(which, qEnvironmentVariable("XDG_CURRENT_DESKTOP"));
        // Only the first installed candidate is started. If its launch fails, that error is the
        // answer and later candidates are not tried.
        for (const QString &id : candidates) {
            if (!m_desktop.installed(id))
                continue;
            QString error;
            if (m_desktop.launch(id, &error)) {
                result->success();
            } else {
                result->error("unavailable", error.toStdString());
            }
            return;
        }
        result->error("unavailable", "no settings app of this desktop is installed");
    } else if (method == "defaultApps") {
        const DefaultApps apps = defaultApps();
        // The default bars have three places that the host fills ("camera", "phone", "sms" at
        // the bottom) and one that a browser takes at the top; a desktop's files, mail and
        // terminal go to the bottom in that order.
        EncodableMap answer;
        // All seven keys are present even when the desktop has no such app; optionalText then
        // stores an empty value. The last three repeat files, mail and terminal under the names of
        // the bar places.
        answer.emplace(EncodableValue("browser"), optionalText(apps.browser));
        answer.emplace(EncodableValue("mail"), optionalText(apps.mail));
        answer.emplace(EncodableValue("files"), optionalText(apps.files));
        answer.emplace(EncodableValue("terminal"), optionalText(apps.terminal));
        answer.emplace(EncodableValue("camera"), optionalText(apps.files));
        answer.emplace(EncodableValue("phone"), optionalText(apps.mail));
        answer.emplace(EncodableValue("sms"), optionalText(apps.terminal));
        result->success(EncodableValue(std::move(answer)));
    } else if (method == "appInfo" || method == "openFolder") {
        const auto package = text(call.arguments, "package");
        // A missing package leaves `info` null, so it gets the same "not_found" answer as an
        // unknown id. Past the check below, `package` is therefore known to hold a value.
        GObjectPtr<GDesktopAppInfo> info(
                package ? g_desktop_app_info_new(package->toUtf8().constData()) : nullptr);
        if (!info) {
            result->error("not_found", "no installed app has this id");
            return;
        }
        const QString path = fromUtf8(g_desktop_app_info_get_filename(info.get()));
        if (method == "openFolder") {
            QString error;
            // This is the folder of the desktop file, not of the program:
            // /usr/share/applications/a.desktop opens /usr/share/applications. An empty path is
            // turned down before openUri is called.
            const QString folder = QFileInfo(path).absolutePath();
            if (path.isEmpty()
                || !m_desktop.openUri(QUrl::fromLocalFile(folder).toString(), &error)) {
                result->error("unavailable", error.toStdString());
                return;
            }
            result->success();
            return;
        }
        EncodableList categories;
        // Desktop files end the list with a semicolon: "Utility;TextEditor;" gives two categories,
        // because empty parts are skipped. No categories at all gives an empty list.
        for (const QString &category : fromUtf8(g_desktop_app_info_get_categories(info.get()))
                                               .split(u';', Qt::SkipEmptyParts))
            categories.emplace_back(category.toStdString());
        // The icon belongs to `info` and is not released here, whereas g_icon_to_string allocates
        // a string that g_free below has to return. An app without an icon answers with an empty
        // text.
        GIcon *icon = g_app_info_get_icon(G_APP_INFO(info.get()));
        gchar *iconText = icon ? g_icon_to_string(icon) : nullptr;
        EncodableMap answer;
        answer.emplace(EncodableValue("id"), EncodableValue(package->toStdString()));
        answer.emplace(EncodableValue("name"),
                       EncodableValue(fromUtf8(g_app_info_get_display_name(G_APP_INFO(info.get())))
                                              .toStdString()));
        answer.emplace(EncodableValue("comment"),
                       EncodableValue(fromUtf8(g_app_info_get_description(G_APP_INFO(info.get())))
                                              .toStdString()));
        answer.emplace(EncodableValue("categories"), EncodableValue(std::move(categories)));
        answer.emplace(EncodableValue("icon"), EncodableValue(fromUtf8(iconText).toStdString()));
        answer.emplace(EncodableValue("path"), EncodableValue(path.toStdString()));
        g_free(iconText);
        result->success(EncodableValue(std::move(answer)));
    } else {
        // "usage", "torch", "askUsage", "states", "suiteInstalled", "widgets" and the suite's
        // calls: a desktop has no source for them.
        result->notImplemented();
    }
}
