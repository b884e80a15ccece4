/*
 * Fetches one app's details from the host and hands them to a receiver as a flat map of fields.
 * The request carries the package name; the answer is flattened by fromAnswer, with gaps filled
 * from the catalogue record, and delivered by name through the meta-object system. Opening the
 * app's folder uses the same argument but waits for no answer.
 */
#include "catalogue/app_info.h"

#include "common/home_log.h"
#include "common/host_channel.h"

#include <QFileInfo>

using velto::engine::EncodableList;
using velto::engine::EncodableMap;
using velto::engine::EncodableValue;

namespace AppInfo {

namespace {
// A missing key and a value of another type both give a null text, so callers need no separate
// check.
QString textOf(const EncodableValue &answer, const char *key)
{
    const auto *value = velto::engine::findKey(answer, key);
    const auto *text = value ? value->getIf<std::string>() : nullptr;
    return text ? QString::fromStdString(*text) : QString();
}

EncodableValue packageArgument(const QString &package)
{
    EncodableMap arguments;
    arguments.emplace(EncodableValue(std::string("package")),
                      EncodableValue(package.toStdString()));
    return EncodableValue(std::move(arguments));
}
} // namespace

QVariantMap fromAnswer(const EncodableValue &answer, const AppPtr &app)
{
    // Any map yields all seven keys, so an empty result can only mean that the answer was no map;
    // show relies on this.
    if (!answer.holds<EncodableMap>())
        return {};
    QStringList categories;
    if (const auto *value = velto::engine::findKey(answer, "categories")) {
        if (const auto *list = value->getIf<EncodableList>()) {
            for (const EncodableValue &each : *list) {
                if (const auto *text = each.getIf<std::string>())
                    categories.append(QString::fromStdString(*text));
            }
        }
    }
    const QString path = textOf(answer, "path");
    QString name = textOf(answer, "name");
    if (name.isEmpty() && app)
        name = app->label;
    return {{QStringLiteral("id"), textOf(answer, "id")},
            {QStringLiteral("name"), name},
            {QStringLiteral("comment"), textOf(answer, "comment")},
            {QStringLiteral("categories"), categories.join(QStringLiteral(", "))},
            {QStringLiteral("path"), path},
            {QStringLiteral("folder"), path.isEmpty() ? QString() : QFileInfo(path).absolutePath()},
            {QStringLiteral("iconUrl"), app ? app->iconUrl() : QUrl()}};
}

// The parameters are taken by value because the coroutine outlives the caller's statement. The
// receiver may be destroyed during the wait, which the QPointer turns into null.
QCoro::Task<> show(QPointer<QObject> receiver, QString package, AppPtr app)
{
    // Built outside the co_await: g++ 12 rejects string literals inside a coroutine's awaited
    // call expression.
    std::string method = "appInfo";
    EncodableValue arguments = packageArgument(package);
    EncodableValue answer;
    try {
        answer = co_await HostChannel::call(std::move(method), std::move(arguments),
                                            HostChannel::Failure::Say);
    } catch (const std::exception &error) {
        HOME_LOG(lcHome, "home: ", error.what());
        co_return;
    }
    QVariantMap info = fromAnswer(answer, app);
    if (info.isEmpty()) {
        HostNotices::instance()->sayUnavailable();
        co_return;
    }
    // The method is looked up by name at run time, so renaming it in a receiver breaks the
    // delivery without a compile error.
    if (receiver)
        QMetaObject::invokeMethod(receiver, "appInfoShown", Q_ARG(QVariantMap, info));
}

void openFolder(const QString &package)
{
    HostChannel::send("openFolder", packageArgument(package));
}

} // namespace AppInfo
