#pragma once

// The steps the program takes on Windows before and around its window: the console it shares
// with whoever started it, the COM apartment the apps plugin launches in, the arguments as
// UTF-8, and a title bar that follows the user's light or dark choice. Nothing here knows Qt,
// so the same code is compiled for Windows from any build host.

#include <windows.h>

#include <string>
#include <vector>

namespace velto::runner::windows {

// Output of a program started from a console goes to that console; a program started under a
// debugger without one gets a console of its own. Otherwise nothing is done.
void attachConsole();

// The main thread's single-threaded apartment; the apps plugin starts programs through the
// shell, which wants one. A failure is ignored, as the shell then reports its own.
class ComApartment {
public:
    ComApartment();
    ~ComApartment();
    ComApartment(const ComApartment &) = delete;
    ComApartment &operator=(const ComApartment &) = delete;

private:
    bool m_initialised = false;
};

// Every argument after the program path, in order, as UTF-8; one that cannot be converted
// keeps its place as an empty string.
std::vector<std::string> collectEngineArguments();

// UTF-8 of at most 32767 UTF-16 code units; empty when the text is not valid UTF-16.
std::string toUtf8(const wchar_t *text);

// Dark title bar exactly when the user's apps use the dark theme; when the choice cannot be
// read the title bar keeps the system's default.
void applyTitleBarTheme(HWND window);

// True for the message that tells a window the system colour scheme changed.
bool isColorizationChange(const MSG &message);

} // namespace velto::runner::windows
