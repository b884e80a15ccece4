/*
 * Wraps the Win32 calls the program needs around its window. The console is attached first and the
 * apartment lasts as long as its object; the arguments are split by the shell's rules, then pass
 * one by one through toUtf8. The title bar choice is read from the registry at every call and
 * never cached, so calling applyTitleBarTheme again after isColorizationChange picks up a new
 * choice.
 */
#include "windows_steps.h"

#include <dwmapi.h>
#include <objbase.h>
#include <shellapi.h>

#include <cstdio>
#include <cwchar>
#include <io.h>
#include <iostream>

namespace velto::runner::windows {

namespace {

// Older SDK headers lack the attribute; its value is fixed by the system.
constexpr DWORD kUseImmersiveDarkMode = 20;
constexpr size_t kMaxArgumentLength = 0x7FFF;

void reopenOnConsole(FILE *stream, int descriptor)
{
    FILE *reopened = nullptr;
    if (freopen_s(&reopened, "CONOUT$", "w", stream) != 0 || reopened == nullptr)
        _dup2(_fileno(stdout), descriptor);
}

void openDebugConsole()
{
    if (!AllocConsole())
        return;
    reopenOnConsole(stdout, 1);
    reopenOnConsole(stderr, 2);
    // The C++ streams keep their own buffers; tie them to the new C streams again.
    std::ios::sync_with_stdio();
}

} // namespace

void attachConsole()
{
    if (!AttachConsole(ATTACH_PARENT_PROCESS) && IsDebuggerPresent())
        openDebugConsole();
}

// S_FALSE, for a thread already initialised in this mode, also counts as success and needs its own
// CoUninitialize; a failed call must not be balanced by one.
ComApartment::ComApartment()
    : m_initialised(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
{
}

ComApartment::~ComApartment()
{
    if (m_initialised)
        CoUninitialize();
}

std::string toUtf8(const wchar_t *text)
{
    if (text == nullptr)
        return {};
    // The cap keeps the cast to int in range; longer text is cut there.
    const int length = static_cast<int>(wcsnlen(text, kMaxArgumentLength));
    if (length == 0)
        return {};
    // The first call only measures. With an explicit length the size leaves out the terminator:
    // one unit for "é" gives 2 bytes.
    const int size = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, length, nullptr, 0,
                                         nullptr, nullptr);
    if (size <= 0)
        return {};
    std::string utf8(static_cast<size_t>(size), '\0');
    if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, length, utf8.data(), size, nullptr,
                            nullptr)
        != size)
        return {};
    return utf8;
}

std::vector<std::string> collectEngineArguments()
{
    std::vector<std::string> arguments;
    int count = 0;
    wchar_t **argv = CommandLineToArgvW(GetCommandLineW(), &count);
    if (argv == nullptr)
        return arguments;
    for (int i = 1; i < count; ++i)
        arguments.push_back(toUtf8(argv[i]));
    // The pointers and their strings share one block, so a single LocalFree releases both.
    LocalFree(argv);
    return arguments;
}

void applyTitleBarTheme(HWND window)
{
    DWORD lightTheme = 1;
    DWORD size = sizeof(lightTheme);
    const LSTATUS status = RegGetValueW(
            HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
            L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &lightTheme, &size);
    if (status != ERROR_SUCCESS)
        return;
    // The registry value says light, so 0 means dark.
    const BOOL dark = lightTheme == 0 ? TRUE : FALSE;
    DwmSetWindowAttribute(window, kUseImmersiveDarkMode, &dark, sizeof(dark));
}

bool isColorizationChange(const MSG &message)
{
    return message.message == WM_DWMCOLORIZATIONCOLORCHANGED;
}

} // namespace velto::runner::windows
