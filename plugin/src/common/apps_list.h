#pragma once

#include <velto/engine/encodable_value.h>

#include <optional>
#include <string>

namespace velto_windows_apps {

// One entry of the "apps" reply. The map is ordered by the codec's value ordering, so the keys
// go out as "icon", "id", "label"; "icon" is absent when the app has no icon file.
velto::engine::EncodableValue MakeAppEntry(std::string label, std::string id,
                                           std::optional<std::string> iconPath);

// Appended to an icon path to name the file an icon is written to before it is renamed over
// the path. Unique per call across threads and processes: two workers exporting the same icon
// at once must never write into the same temporary file.
std::string TemporarySuffix();

} // namespace velto_windows_apps
