#pragma once

#include <velto/engine/encodable_value.h>

#include <optional>
#include <string>

namespace velto_windows_apps {

// One entry of the "apps" reply. The map is ordered by the codec's value ordering, so the keys
// go out as "icon", "id", "label"; "icon" is absent when the app has no icon file.
velto::engine::EncodableValue MakeAppEntry(std::string label, std::string id,
                                           std::optional<std::string> iconPath);

} // namespace velto_windows_apps
