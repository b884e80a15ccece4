// A console program over the runner's Windows steps: it prints the arguments it was given, one
// UTF-8 line each, and the title-bar choice it reads. It keeps those steps building and lets
// them be tried on a Windows machine without the whole program.

#include "windows_steps.h"

#include <cstdio>

int wmain()
{
    velto::runner::windows::attachConsole();
    const velto::runner::windows::ComApartment apartment;
    for (const auto &argument : velto::runner::windows::collectEngineArguments())
        std::printf("%s\n", argument.c_str());
    HWND console = GetConsoleWindow();
    if (console != nullptr)
        velto::runner::windows::applyTitleBarTheme(console);
    return 0;
}
