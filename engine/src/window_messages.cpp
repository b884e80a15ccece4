/*
 * Gives out message ids by name and window handles for QObject receivers, and posts messages to
 * those receivers as Qt events. One mutex guards the id map, the window map and the handle
 * counter. A handle can be posted to from registerWindow until unregisterWindow, which the
 * receiver's destruction also triggers.
 */
#include "velto/engine/window_messages.h"

#include "posted_message_event.h"

#include <QCoreApplication>
#include <QObject>

#include <map>
#include <mutex>
#include <string>

namespace velto::engine {

namespace {

std::mutex &registryMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::map<std::string, std::uint32_t, std::less<>> &messageIds()
{
    static std::map<std::string, std::uint32_t, std::less<>> ids;
    return ids;
}

std::map<WindowHandle, QObject *> &windows()
{
    static std::map<WindowHandle, QObject *> map;
    return map;
}

WindowHandle g_nextWindow = 1;

} // namespace

PostedMessageEvent::~PostedMessageEvent()
{
    if (!handled && onDrop)
        onDrop(lparam);
}

QEvent::Type PostedMessageEvent::eventType()
{
    // Kept in a static because a second registerEventType call would reserve a different number.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

std::uint32_t WindowMessages::registerMessage(std::string_view name)
{
    std::lock_guard lock(registryMutex());
    auto &ids = messageIds();
    auto it = ids.find(name);
    if (it != ids.end())
        return it->second;
    // Ids are never removed, so the map's size yields a fresh one: 0xC000 for the first name,
    // 0xC001 for the second.
    const auto id = static_cast<std::uint32_t>(0xC000 + ids.size());
    ids.emplace(std::string(name), id);
    return id;
}

bool WindowMessages::post(WindowHandle window, std::uint32_t message, std::uint64_t wparam,
                          std::int64_t lparam, DropPayload onDrop)
{
    // The lock is held across postEvent: a window being destroyed waits in unregisterWindow
    // until the event is queued, and its destruction then discards (and drops) the event.
    std::lock_guard lock(registryMutex());
    // For an unknown window no event is made and onDrop is not called, so the payload stays with
    // the caller.
    auto it = windows().find(window);
    if (it == windows().end())
        return false;
    auto *event = new PostedMessageEvent(window, message, wparam, lparam, std::move(onDrop));
    QCoreApplication::postEvent(it->second, event);
    return true;
}

WindowHandle WindowMessages::registerWindow(QObject *receiver)
{
    std::lock_guard lock(registryMutex());
    const WindowHandle handle = g_nextWindow++;
    windows()[handle] = receiver;
    QObject::connect(receiver, &QObject::destroyed, [handle] { unregisterWindow(handle); });
    return handle;
}

void WindowMessages::unregisterWindow(WindowHandle window)
{
    std::lock_guard lock(registryMutex());
    // Erasing an absent handle does nothing, so a receiver may be unregistered before it is
    // destroyed.
    windows().erase(window);
}

} // namespace velto::engine
