/*
 * Connects the page's two channels to handlers inside the test process, through one messenger that
 * WindowsApps and HostChannel are both given. The handlers answer from the labels and icons held
 * at the time of the call and write launches and host calls into lists. After each record
 * recorded() is emitted, which makes QML bindings read the lists again. The constructor takes the
 * settings snapshot last, after the environment and messenger are set, and resetSettings() returns
 * to it.
 */
#include "views_fixture.h"

#include "common/host_channel.h"
#include "settings/home_settings.h"

#include <velto/engine/method_channel.h>
#include <velto_windows_apps/windows_apps.h>

#include <QRegularExpression>

using namespace velto::engine;

namespace {
// Gives an empty string when the arguments are no map or the key is absent, so a launch without an
// id is recorded as an empty entry.
std::string textAt(const EncodableValue &arguments, const char *key)
{
    if (const auto *map = arguments.getIf<EncodableMap>()) {
        const auto it = map->find(EncodableValue(std::string(key)));
        if (it != map->end())
            return WindowsApps::textOf(it->second);
    }
    return {};
}
} // namespace

ViewsFixture::ViewsFixture() : m_messenger(std::make_unique<BinaryMessenger>())
{
    // Preferences, cache and icons live in a folder of this run only.
    qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")).toUtf8());
    WindowsApps::setMessenger(m_messenger.get());
    HostChannel::setMessenger(m_messenger.get());

    static MethodChannel *plugin = nullptr;
    delete plugin;
    plugin = new MethodChannel(m_messenger.get(), WindowsApps::kChannel);
    plugin->setMethodCallHandler(
            [this](const MethodCall &call, std::unique_ptr<MethodResult> result) {
                if (call.method == "apps") {
                    EncodableList list;
                    for (qsizetype i = 0; i < m_labels.size(); ++i) {
                        const QString &label = m_labels[i];
                        EncodableMap app;
                        app.emplace(EncodableValue(std::string("label")),
                                    EncodableValue(label.toStdString()));
                        app.emplace(EncodableValue(std::string("id")),
                                    EncodableValue(packageOf(label).toStdString()));
                        // Beyond the last icon the key is left out altogether: two labels with one
                        // icon path give a second app without "icon".
                        if (i < m_icons.size())
                            app.emplace(EncodableValue(std::string("icon")),
                                        EncodableValue(m_icons[i].toStdString()));
                        list.emplace_back(std::move(app));
                    }
                    result->success(EncodableValue(std::move(list)));
                } else if (call.method == "launch") {
                    m_launches.append(QString::fromStdString(textAt(call.arguments, "id")));
                    Q_EMIT recorded();
                    result->success(EncodableValue(true));
                } else {
                    result->notImplemented();
                }
            });

    static MethodChannel *host = nullptr;
    delete host;
    host = new MethodChannel(m_messenger.get(), HostChannel::kName);
    host->setMethodCallHandler([this](const MethodCall &call,
                                      std::unique_ptr<MethodResult> result) {
        // An entry is the method name, followed by a space and the argument's text if there is
        // one; a call without arguments is the bare name.
        QString entry = QString::fromStdString(call.method);
        if (!call.arguments.isNull())
            entry += QLatin1Char(' ') + QString::fromStdString(WindowsApps::textOf(call.arguments));
        m_hostCalls.append(entry);
        Q_EMIT recorded();
        result->error("unavailable", "no host in this test");
    });
    m_startSnapshot = HomeSettings::instance().snapshot();
}

ViewsFixture::~ViewsFixture() = default;

void ViewsFixture::setApps(const QStringList &labels)
{
    // Only stored here: the new labels are seen at the next "apps" call.
    m_labels = labels;
}

QString ViewsFixture::packageOf(const QString &label) const
{
    static const QRegularExpression other(QStringLiteral("[^a-z0-9]"));
    // Lower-casing comes first, as the pattern would otherwise drop capitals: "My App 2" becomes
    // "app.myapp2.desktop". Labels that differ only in case, spaces or punctuation get the same
    // package.
    return QStringLiteral("app.") + label.toLower().remove(other) + QStringLiteral(".desktop");
}

void ViewsFixture::clearRecords()
{
    m_launches.clear();
    m_hostCalls.clear();
    // Emitted after both lists are cleared, so a binding never reads one emptied and the other
    // still filled.
    Q_EMIT recorded();
}

void ViewsFixture::resetSettings()
{
    HomeSettings::instance().restoreFromView(m_startSnapshot);
}
