#include "apps_list.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <random>
#include <thread>

namespace velto_windows_apps {

using velto::engine::EncodableMap;
using velto::engine::EncodableValue;

EncodableValue MakeAppEntry(std::string label, std::string id, std::optional<std::string> iconPath)
{
    EncodableMap entry;
    entry.emplace(EncodableValue("label"), EncodableValue(std::move(label)));
    entry.emplace(EncodableValue("id"), EncodableValue(std::move(id)));
    if (iconPath)
        entry.emplace(EncodableValue("icon"), EncodableValue(std::move(*iconPath)));
    return EncodableValue(std::move(entry));
}

std::string TemporarySuffix()
{
    // A random tag per process keeps processes apart (two instances on one icon folder); the
    // thread and a counter keep the writers of one process apart.
    static const std::uint64_t processTag = [] {
        std::random_device device;
        return (static_cast<std::uint64_t>(device()) << 32) ^ device();
    }();
    static std::atomic<std::uint64_t> counter {0};
    const auto thread
            = static_cast<std::uint64_t>(std::hash<std::thread::id>()(std::this_thread::get_id()));
    char buffer[80];
    std::snprintf(buffer, sizeof buffer, ".part-%016llx-%llx-%llx",
                  static_cast<unsigned long long>(processTag),
                  static_cast<unsigned long long>(thread & 0xffffffffULL),
                  static_cast<unsigned long long>(counter.fetch_add(1)));
    return buffer;
}

} // namespace velto_windows_apps
