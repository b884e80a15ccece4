#pragma once

#include <cstddef>
#include <string>

namespace velto_windows_apps {

inline constexpr int kIconSize = 64;
// Bounds on an icon source, which anyone who can write a desktop entry chooses: its size on
// disk, the pixels of a raster image before it is decoded, and what a decoder may allocate.
inline constexpr std::size_t kIconSourceMaxBytes = std::size_t(16) << 20;
inline constexpr long long kIconSourceMaxPixels = 4096LL * 4096LL;
inline constexpr int kIconDecodeLimitMiB = 128;

// Renders the image file `source` (PNG, SVG, XPM, ...) at kIconSize x kIconSize, keeping its
// aspect ratio, centred on a transparent square, and writes it as a PNG at `target`. The PNG is
// written to a temporary file of this call only and renamed over `target`, so `target` holds
// nothing or a complete file. True when `target` now holds the PNG. A source that is no regular
// file, or is over the caps above, is not read: false.
bool ExportIconPng(const std::string &source, const std::string &target);

} // namespace velto_windows_apps
