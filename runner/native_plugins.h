#pragma once

namespace velto::engine {
class Engine;
}

// The native plugins of the program, in their order of registration.
void registerNativePlugins(velto::engine::Engine *engine);
