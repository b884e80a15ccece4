#pragma once

#include <string>

namespace velto_windows_apps {

inline constexpr int kIconSize = 64;

// Renders the image file `source` (PNG, SVG, XPM, ...) at kIconSize x kIconSize, keeping its
// aspect ratio, centred on a transparent square, and writes it as a PNG at `target`. The PNG is
// written to a temporary file of this call only and renamed over `target`, so `target` holds
// nothing or a complete file. True when `target` now holds the PNG.
bool ExportIconPng(const std::string &source, const std::string &target);

} // namespace velto_windows_apps
