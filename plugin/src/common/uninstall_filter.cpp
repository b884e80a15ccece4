#include "uninstall_filter.h"

namespace velto_windows_apps {

namespace {

constexpr std::string_view kWord = "uninstall";

template<typename Unit> bool startsWithWord(const Unit *label, std::size_t size)
{
    if (size < kWord.size())
        return false;
    for (std::size_t i = 0; i < kWord.size(); ++i) {
        auto c = static_cast<char32_t>(label[i]);
        // Only ASCII letters fold, as in the C locale; anything else never equals the word.
        if (c >= U'A' && c <= U'Z')
            c += U'a' - U'A';
        if (c != static_cast<char32_t>(kWord[i]))
            return false;
    }
    return true;
}

} // namespace

bool IsUninstaller(std::u16string_view label)
{
    return startsWithWord(label.data(), label.size());
}

bool IsUninstaller(std::string_view label)
{
    // Bytes of a multi-byte UTF-8 sequence are >= 0x80 and never match an ASCII letter.
    return startsWithWord(reinterpret_cast<const unsigned char *>(label.data()), label.size());
}

} // namespace velto_windows_apps
