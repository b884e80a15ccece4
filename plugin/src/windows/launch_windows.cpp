#include "common/platform.h"
#include "wide_text.h"

// windows.h first: shellapi.h relies on its macros.
#include <windows.h>

#include <shellapi.h>

#include <cstdint>

namespace velto_windows_apps {

bool LaunchApp(const std::u16string &id)
{
    // The Applications folder resolves the id; the shell never parses it as a command line.
    const std::wstring target = L"shell:AppsFolder\\" + ToWide(id);
    HINSTANCE code
            = ShellExecuteW(nullptr, L"open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    return reinterpret_cast<std::intptr_t>(code) > 32;
}

} // namespace velto_windows_apps
