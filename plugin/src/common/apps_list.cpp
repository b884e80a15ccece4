/*
 * Builds one app entry as an encodable map with text keys, moving the strings it is given into the
 * map and leaving out a missing icon rather than storing null.
 */
#include "apps_list.h"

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

} // namespace velto_windows_apps
