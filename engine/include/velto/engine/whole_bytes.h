#pragma once

// The writer behind writeFileWhole (whole_file.h), with no Qt: the Windows apps backend, which
// is built without it, writes its icon files through this same code.

#include "velto/engine/export.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace velto::engine {

// The temporary file a target is written through: the target's path followed by ".part".
VELTO_ENGINE_EXPORT std::filesystem::path temporaryPathOf(const std::filesystem::path &target);

// Replaces target with bytes: the bytes go to the target's temporary file, are flushed and
// synced, the temporary file is renamed over the target and the folder is synced. The folder
// must exist. Any thread or process may write the same target at the same time: they take turns
// on the temporary file. Returns what failed, or an empty text; on failure the old target is
// left as it was and no temporary file of this call remains.
VELTO_ENGINE_EXPORT std::string replaceFileWhole(const std::filesystem::path &target,
                                                 std::string_view bytes);

} // namespace velto::engine
