/*
 * Converts between UTF-8 and UTF-16 in two passes of the Windows calls: one measures, one fills a
 * string of exactly that size.
 */
#include "common/platform.h"

#include <windows.h>

#include <climits>

namespace velto_windows_apps {

std::u16string Utf8ToUtf16(std::string_view text)
{
    // The Windows call fails on length 0 and takes an int, so both cases return before the cast.
    if (text.empty() || text.size() > INT_MAX)
        return {};
    const int size = static_cast<int>(text.size());
    const int units = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    if (units <= 0)
        return {};
    // An explicit length means no terminator is counted: the two bytes of "é" give one unit.
    std::u16string wide(static_cast<std::size_t>(units), u'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, reinterpret_cast<wchar_t *>(wide.data()),
                        units);
    return wide;
}

std::string Utf16ToUtf8(std::u16string_view text)
{
    if (text.empty() || text.size() > INT_MAX)
        return {};
    const auto *wide = reinterpret_cast<const wchar_t *>(text.data());
    const int size = static_cast<int>(text.size());
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide, size, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0)
        return {};
    std::string utf8(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, size, utf8.data(), bytes, nullptr, nullptr);
    return utf8;
}

} // namespace velto_windows_apps
