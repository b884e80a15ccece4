#pragma once

#include <string>

struct IWICImagingFactory;
struct IShellItem;

namespace velto_windows_apps {

// Writes the item's 64 x 64 icon as a PNG at iconPath (through a temporary file of this call
// only); true when the PNG now exists there.
bool SaveIconPng(IWICImagingFactory *factory, IShellItem *item, const std::wstring &iconPath);

} // namespace velto_windows_apps
