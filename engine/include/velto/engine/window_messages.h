#pragma once

#include "velto/engine/export.h"

#include <cstdint>
#include <functional>
#include <string_view>

class QObject;

namespace velto::engine {

// An opaque, process-unique handle of a top-level window (never reused).
using WindowHandle = std::uint64_t;

// Called with the lparam of a posted message that no window procedure delegate handled
// (the window went away first, or nobody claimed it), so that its payload is never leaked.
using DropPayload = std::function<void(std::int64_t lparam)>;

// Registered window messages and posting to windows from any thread.
class VELTO_ENGINE_EXPORT WindowMessages {
public:
    // The same name gives the same id for the life of the process; ids start at 0xC000.
    static std::uint32_t registerMessage(std::string_view name);

    // Thread-safe. Queues the message for the window's UI thread. False when the window is
    // gone (or never existed); then nothing is queued and onDrop is not called.
    static bool post(WindowHandle window, std::uint32_t message, std::uint64_t wparam,
                     std::int64_t lparam, DropPayload onDrop = {});

    // Used by the window that receives posted messages (its events go to its delegates).
    static WindowHandle registerWindow(QObject *receiver);
    static void unregisterWindow(WindowHandle window);
};

} // namespace velto::engine
