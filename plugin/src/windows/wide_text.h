#pragma once

#include <string>
#include <string_view>

namespace velto_windows_apps {

// wchar_t is one UTF-16 code unit on Windows: the two string kinds share their storage layout.
static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows wide strings are UTF-16");

inline std::wstring ToWide(std::u16string_view text)
{
    return std::wstring(reinterpret_cast<const wchar_t *>(text.data()), text.size());
}

inline std::u16string FromWide(std::wstring_view text)
{
    return std::u16string(reinterpret_cast<const char16_t *>(text.data()), text.size());
}

} // namespace velto_windows_apps
