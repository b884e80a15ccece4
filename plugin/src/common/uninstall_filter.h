#pragma once

#include <string_view>

namespace velto_windows_apps {

// Uninstallers show up as apps of their own; a label that starts with the word "Uninstall" in
// any letter case marks one. Only the beginning counts ("Foo Uninstall Helper" stays).
bool IsUninstaller(std::u16string_view label);
// The same rule on UTF-8 text: the word is ASCII, so its 9 units are the label's first 9 bytes.
bool IsUninstaller(std::string_view label);

} // namespace velto_windows_apps
