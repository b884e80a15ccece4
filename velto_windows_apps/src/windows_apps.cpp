/*
 * Asks the plugin behind a method channel for the installed apps or to start one, and turns its
 * loosely typed replies into C++ values. Requests go through call, which needs the channel that
 * setMessenger creates; replies go to parseList or parseLaunch, which throw on a shape they cannot
 * accept. Labels and ids pass through textOf, so a value of an unexpected type becomes text
 * instead of failing the whole list.
 */
#include "velto_windows_apps/windows_apps.h"

#include <velto/engine/async_call.h>
#include <velto/engine/method_channel.h>

#include <QtGlobal>

#include <charconv>
#include <cmath>
#include <memory>
#include <stdexcept>

using namespace velto::engine;

namespace {

// Shared by all operations and null until setMessenger receives a messenger.
std::unique_ptr<MethodChannel> g_channel;

// Being a coroutine, it reports a missing channel when the task is awaited, not as a throw at the
// call itself. Parameters are taken by value so that they live in the coroutine frame across the
// wait.
QCoro::Task<EncodableValue> call(std::string method, EncodableValue arguments,
                                 std::optional<std::chrono::milliseconds> budget = std::nullopt)
{
    if (!g_channel)
        throw MissingPluginException("No implementation found for method " + method + " on channel "
                                     + WindowsApps::kChannel);
    co_return co_await invoke(*g_channel, std::move(method), std::move(arguments), budget);
}

// An absent key and a null value give the same text: an entry {"id": 7} gets the label "null" and
// the id "7".
QString qtext(const EncodableValue *value)
{
    return QString::fromStdString(value ? WindowsApps::textOf(*value) : std::string("null"));
}

std::string doubleText(double value)
{
    // NaN and the infinities are handled before the digits, since the suffix step below would turn
    // "nan" into "nan.0".
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    // Without a format or precision, to_chars writes the shortest text that reads back as the same
    // double. So 0.5 stays "0.5", 3.0 comes out as "3" and gains ".0" below, and 1e30 gives
    // "1e+30", which the "e" keeps from getting a suffix.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, end);
    // Whole numbers keep a fraction so that 1.0 is not mistaken for the integer 1.
    if (ec == std::errc() && text.find_first_of(".eE") == std::string::npos)
        text += ".0";
    return text;
}

} // namespace

void WindowsApps::setMessenger(BinaryMessenger *messenger)
{
    // A null messenger drops the channel, after which calls throw MissingPluginException until a
    // new one is set.
    g_channel = messenger ? std::make_unique<MethodChannel>(messenger, kChannel) : nullptr;
}

namespace {

EncodableValue argument(const char *key, const QString &value)
{
    return EncodableMap {{EncodableValue(key), EncodableValue(value.toStdString())}};
}

// Keeps the plugin's order and any duplicates. A null reply means no apps.
std::vector<WindowsApps::Entry> parseList(const EncodableValue &reply)
{
    std::vector<WindowsApps::Entry> apps;
    if (reply.isNull())
        return apps;
    const auto *items = reply.getIf<EncodableList>();
    if (!items)
        throw std::runtime_error("the \"apps\" reply is not a list: " + reply.toDebugString());
    apps.reserve(items->size());
    for (const EncodableValue &item : *items) {
        if (!item.getIf<EncodableMap>())
            continue;
        WindowsApps::Entry entry {qtext(findKey(item, "label")), qtext(findKey(item, "id")),
                                  std::nullopt};
        // Absent and null icons both leave the field unset, while an empty string is stored as a
        // present value. An icon of another type throws, which discards the entries gathered so
        // far too.
        if (const EncodableValue *icon = findKey(item, "icon"); icon && !icon->isNull()) {
            const auto *path = icon->getIf<std::string>();
            if (!path)
                throw std::runtime_error("the icon of \"" + entry.label.toStdString()
                                         + "\" is not text: " + icon->toDebugString());
            entry.icon = QString::fromStdString(*path);
        }
        apps.push_back(std::move(entry));
    }
    return apps;
}

// Accepts only a real boolean or null: a reply of 1 throws instead of counting as true.
bool parseLaunch(const EncodableValue &reply)
{
    if (reply.isNull())
        return false;
    const auto *accepted = reply.getIf<bool>();
    if (!accepted)
        throw std::runtime_error("the \"launch\" reply is not a boolean: " + reply.toDebugString());
    return *accepted;
}

} // namespace

QCoro::Task<std::vector<WindowsApps::Entry>> WindowsApps::list(QString iconDir,
                                                               std::chrono::milliseconds budget)
{
    const EncodableValue reply
            = co_await call(std::string("apps"), argument("iconDir", iconDir), budget);
    co_return parseList(reply);
}

QCoro::Task<std::vector<WindowsApps::Entry>> WindowsApps::list(QString iconDir)
{
    // The coroutines only wait; building and reading values happens in plain functions.
    const EncodableValue reply = co_await call(std::string("apps"), argument("iconDir", iconDir));
    co_return parseList(reply);
}

// Passes no budget, so no "timeout" limit is requested for a start.
QCoro::Task<bool> WindowsApps::launch(QString id)
{
    const EncodableValue reply = co_await call(std::string("launch"), argument("id", id));
    co_return parseLaunch(reply);
}

// Recurses through containers, so {"id": [1, 2.0]} becomes "{id: [1, 2.0]}". Strings are written
// without quotes or escapes, so the text cannot be parsed back: the number 1 and the string "1"
// look the same.
std::string WindowsApps::textOf(const EncodableValue &value)
{
    return std::visit(
            [](const auto &v) -> std::string {
                using T = std::decay_t<decltype(v)>;
                // The types are compared exactly, with no conversions, so a bool cannot end up in
                // an integer branch. Alternatives not named here reach the last branch and use
                // their debug text.
                if constexpr (std::is_same_v<T, std::monostate>)
                    return "null";
                else if constexpr (std::is_same_v<T, bool>)
                    return v ? "true" : "false";
                else if constexpr (std::is_same_v<T,
                                                  std::int32_t> || std::is_same_v<T, std::int64_t>)
                    return std::to_string(v);
                else if constexpr (std::is_same_v<T, double>)
                    return doubleText(v);
                else if constexpr (std::is_same_v<T, std::string>)
                    return v;
                else if constexpr (std::is_same_v<T, EncodableList>) {
                    std::string text = "[";
                    for (std::size_t i = 0; i < v.size(); ++i)
                        text += (i ? ", " : "") + WindowsApps::textOf(v[i]);
                    return text + "]";
                } else if constexpr (std::is_same_v<T, EncodableMap>) {
                    std::string text = "{";
                    bool first = true;
                    // Entries appear in the map's own iteration order, and keys are formatted like
                    // values, so they need not be strings.
                    for (const auto &[key, item] : v) {
                        text += (first ? "" : ", ") + WindowsApps::textOf(key) + ": "
                                + WindowsApps::textOf(item);
                        first = false;
                    }
                    return text + "}";
                } else
                    return EncodableValue(v).toDebugString();
            },
            value.variant());
}
