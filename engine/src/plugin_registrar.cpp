#include "velto/engine/plugin_registrar.h"

namespace velto::engine {

Plugin::~Plugin() = default;

int WindowDelegates::add(TopLevelWindowDelegate delegate)
{
    const int id = m_next++;
    m_delegates.emplace(id, std::move(delegate));
    return id;
}

void WindowDelegates::remove(int id)
{
    m_delegates.erase(id);
}

std::optional<std::int64_t> WindowDelegates::offer(const WindowMessage &message)
{
    // A delegate may remove itself or others while running: walk over a copy of the ids.
    std::vector<int> ids;
    ids.reserve(m_delegates.size());
    for (const auto &[id, _] : m_delegates)
        ids.push_back(id);
    for (int id : ids) {
        auto it = m_delegates.find(id);
        if (it == m_delegates.end())
            continue;
        auto delegate = it->second;
        if (auto result = delegate(message))
            return result;
    }
    return std::nullopt;
}

PluginRegistrar::PluginRegistrar(BinaryMessenger *messenger, EngineView *view,
                                 WindowDelegates *delegates)
    : m_messenger(messenger), m_view(view), m_delegates(delegates)
{
}

PluginRegistrar::~PluginRegistrar()
{
    // Plugins go first, in reverse order of addition, while the messenger still exists.
    while (!m_plugins.empty())
        m_plugins.pop_back();
}

int PluginRegistrar::registerTopLevelWindowDelegate(TopLevelWindowDelegate delegate)
{
    return m_delegates->add(std::move(delegate));
}

void PluginRegistrar::unregisterTopLevelWindowDelegate(int id)
{
    m_delegates->remove(id);
}

void PluginRegistrar::addPlugin(std::unique_ptr<Plugin> plugin)
{
    m_plugins.push_back(std::move(plugin));
}

} // namespace velto::engine
