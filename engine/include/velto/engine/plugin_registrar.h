#pragma once

#include "velto/engine/binary_messenger.h"
#include "velto/engine/export.h"
#include "velto/engine/window_messages.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QEvent;
class QQuickWindow;

namespace velto::engine {

// Base of native plugins: owned by their registrar, destroyed with it.
class VELTO_ENGINE_EXPORT Plugin {
public:
    virtual ~Plugin();
};

// One event of the top-level window as delegates see it. Posted messages carry their id and
// parameters; every other event of the window has message = its QEvent type and event set.
struct WindowMessage {
    WindowHandle window = 0;
    std::uint32_t message = 0;
    std::uint64_t wparam = 0;
    std::int64_t lparam = 0;
    QEvent *event = nullptr;
};

// A delegate returns a result when it handled the message; the window then stops there.
using TopLevelWindowDelegate = std::function<std::optional<std::int64_t>(const WindowMessage &)>;

// The view of the engine: the top-level window it draws into.
class VELTO_ENGINE_EXPORT EngineView {
public:
    EngineView(QQuickWindow *window, WindowHandle handle) : m_window(window), m_handle(handle) { }
    QQuickWindow *window() const { return m_window; }
    WindowHandle windowHandle() const { return m_handle; }

private:
    QQuickWindow *m_window;
    WindowHandle m_handle;
};

class VELTO_ENGINE_EXPORT WindowDelegates {
public:
    int add(TopLevelWindowDelegate delegate);
    void remove(int id);
    // Offers the message to every delegate in registration order until one handles it.
    std::optional<std::int64_t> offer(const WindowMessage &message);

private:
    std::map<int, TopLevelWindowDelegate> m_delegates;
    int m_next = 1;
};

class VELTO_ENGINE_EXPORT PluginRegistrar {
public:
    PluginRegistrar(BinaryMessenger *messenger, EngineView *view, WindowDelegates *delegates);
    ~PluginRegistrar();
    PluginRegistrar(const PluginRegistrar &) = delete;
    PluginRegistrar &operator=(const PluginRegistrar &) = delete;

    BinaryMessenger *messenger() const { return m_messenger; }
    // Null when the engine runs without a view.
    EngineView *view() const { return m_view; }

    int registerTopLevelWindowDelegate(TopLevelWindowDelegate delegate);
    void unregisterTopLevelWindowDelegate(int id);

    void addPlugin(std::unique_ptr<Plugin> plugin);

private:
    BinaryMessenger *m_messenger;
    EngineView *m_view;
    WindowDelegates *m_delegates;
    std::vector<std::unique_ptr<Plugin>> m_plugins;
};

} // namespace velto::engine
