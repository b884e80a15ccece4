/*
 * Answers "launch" calls by parsing the address strictly, checking it with isAllowed and only then
 * passing it to the opener. The reply is a bool, so a refused address and a failed opening both
 * read as false.
 */
#include "url_launcher_plugin.h"

#include <QDesktopServices>

using namespace velto::engine;

bool UrlLauncherPlugin::isAllowed(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (!url.isValid())
        return false;
    // A mail address sits in the path, so "mailto:?subject=x" is refused for having no recipient
    // there.
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
            && !url.host().isEmpty();
}

UrlLauncherPlugin::UrlLauncherPlugin(BinaryMessenger *messenger, Opener opener)
    : m_channel(messenger, kChannel), m_opener(std::move(opener))
{
    // An empty opener, the default of registerWithRegistrar, would throw when called, so the
    // desktop's handler takes its place.
    if (!m_opener)
        m_opener = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
    m_channel.setMethodCallHandler(
            [this](const MethodCall &call, std::unique_ptr<MethodResult> result) {
                if (call.method != "launch") {
                    result->notImplemented();
                    return;
                }
                const auto *text = findKey(call.arguments, "url");
                const auto *url = text ? text->getIf<std::string>() : nullptr;
                // A missing "url" or one that is not a string is answered with false, not an
                // error.
                if (!url) {
                    result->success(false);
                    return;
                }
                const QUrl parsed(QString::fromStdString(*url), QUrl::StrictMode);
                result->success(isAllowed(parsed) && m_opener(parsed));
            });
}

void UrlLauncherPlugin::registerWithRegistrar(PluginRegistrar *registrar, Opener opener)
{
    registrar->addPlugin(
            std::make_unique<UrlLauncherPlugin>(registrar->messenger(), std::move(opener)));
}
