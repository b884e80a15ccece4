// An app library for the engine's tests: it holds its first screen and hands the release to the
// test, as an app whose images load beside its first frame does.
#include <velto/engine/engine.h>

#include <functional>

namespace {
std::function<void()> g_release;
std::function<void()> g_shown;
} // namespace

extern "C" __attribute__((visibility("default"))) int VeltoAppMain(velto::engine::AppLaunch *launch)
{
    launch->holdsFirstScreen = true;
    g_release = launch->firstScreenReady;
    g_shown = launch->firstScreenShown;
    return 0;
}

extern "C" __attribute__((visibility("default"))) void TestReleaseFirstScreen()
{
    if (g_release)
        g_release();
}

// The app's word that the frame just presented already shows its complete first screen.
extern "C" __attribute__((visibility("default"))) void TestShowFirstScreen()
{
    if (g_shown)
        g_shown();
}
