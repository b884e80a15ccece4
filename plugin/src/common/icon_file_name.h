#pragma once

#include <string>
#include <string_view>

namespace velto_windows_apps {

// The name of an app's icon file: 16 lowercase hex digits of a 64-bit FNV-1a hash over the
// UTF-16 code units of the id, then ".png". The start value is not FNV's usual offset basis;
// it fixes every file name already written into users' icon folders, so it must never change.
std::string IconFileName(std::u16string_view id);

} // namespace velto_windows_apps
