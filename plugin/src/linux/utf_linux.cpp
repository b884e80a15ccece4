#include "common/platform.h"

#include <QString>

namespace velto_windows_apps {

std::u16string Utf8ToUtf16(std::string_view text)
{
    if (text.empty())
        return {};
    // Invalid sequences become U+FFFD, as the Windows conversion without flags does.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toStdU16String();
}

std::string Utf16ToUtf8(std::u16string_view text)
{
    if (text.empty())
        return {};
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())).toStdString();
}

} // namespace velto_windows_apps
