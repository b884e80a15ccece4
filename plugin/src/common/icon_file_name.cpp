#include "icon_file_name.h"

#include <cstdint>
#include <cstdio>

namespace velto_windows_apps {

namespace {
constexpr std::uint64_t kStart = 0x14650FB0739D0383ULL;
constexpr std::uint64_t kPrime = 0x100000001B3ULL;
} // namespace

std::string IconFileName(std::u16string_view id)
{
    std::uint64_t h = kStart;
    // Whole 16-bit units: hashing bytes or UTF-8 would give other names on the two platforms.
    for (char16_t unit : id) {
        h ^= static_cast<std::uint64_t>(unit);
        h *= kPrime;
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%016llx.png", static_cast<unsigned long long>(h));
    return buffer;
}

} // namespace velto_windows_apps
