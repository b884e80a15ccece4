#pragma once

#include <velto/engine/encodable_value.h>

#include <atomic>
#include <string>
#include <string_view>

// What each platform backend provides (linux/ and windows/ each implement all of it).
namespace velto_windows_apps {

// UTF-8 <-> UTF-16 as text crosses the channel; an empty text converts without any call.
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

// The installed apps in the platform's order, each with an icon file in iconDir when one exists
// or can be written. Never fails: problems shorten the list or leave out "icon". Runs on a
// worker thread. `stop` is read between apps and between icons: once it is set the listing
// ends soon with what it has, so that its owner can join the thread quickly.
velto::engine::EncodableValue ListApps(const std::u16string &iconDir,
                                       const std::atomic<bool> &stop);

// A listing that nobody stops.
inline velto::engine::EncodableValue ListApps(const std::u16string &iconDir)
{
    const std::atomic<bool> never {false};
    return ListApps(iconDir, never);
}

// Starts the app with this id; true when the platform accepted the start.
bool LaunchApp(const std::u16string &id);

} // namespace velto_windows_apps
