#pragma once

// The answers of the apps channel, apart from the engine's channel and threads: the same
// decisions are compiled into the plugin and, for Windows, into a test program that runs
// without the engine (which needs Qt).

#include "common/platform.h"

#include <velto/engine/encodable_value.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace velto_windows_apps {

inline constexpr const char *kNoDirCode = "no_dir";
inline constexpr const char *kNoDirMessage = "iconDir is needed";

// The string under key when the arguments are a map that holds a string there; empty in every
// other case (no arguments, no map, no such key, a value of another kind).
inline std::string StringArgument(const velto::engine::EncodableValue &arguments,
                                  const std::string &key)
{
    if (const auto *value = velto::engine::findKey(arguments, key)) {
        if (const auto *text = value->getIf<std::string>())
            return *text;
    }
    return {};
}

// Answers one call on the UI thread. Result has the three completions of the engine's method
// result (success, error, notImplemented). "apps" with a folder is handed to
// startApps(folder, result), which answers later; every other call is answered here. Method
// names match byte for byte.
template<typename Result, typename StartApps, typename Launch>
void DispatchAppsChannelCall(std::string_view method,
                             const velto::engine::EncodableValue &arguments,
                             std::unique_ptr<Result> result, StartApps &&startApps, Launch &&launch)
{
    using velto::engine::EncodableValue;
    if (method == "apps") {
        std::u16string iconDir = Utf8ToUtf16(StringArgument(arguments, "iconDir"));
        if (iconDir.empty()) {
            result->error(kNoDirCode, kNoDirMessage);
            return;
        }
        startApps(std::move(iconDir), std::move(result));
    } else if (method == "launch") {
        // An empty id never reaches the shell: it would open the Applications folder itself.
        const std::u16string id = Utf8ToUtf16(StringArgument(arguments, "id"));
        result->success(EncodableValue(!id.empty() && launch(id)));
    } else {
        result->notImplemented();
    }
}

} // namespace velto_windows_apps
