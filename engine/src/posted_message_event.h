#pragma once

#include "velto/engine/window_messages.h"

#include <QEvent>

namespace velto::engine {

// A message posted to a window. If no delegate marks it handled before Qt deletes it (also when
// the window is destroyed with the event still queued), its payload is dropped through onDrop.
class PostedMessageEvent : public QEvent {
public:
    PostedMessageEvent(WindowHandle window, std::uint32_t message, std::uint64_t wparam,
                       std::int64_t lparam, DropPayload onDrop)
        : QEvent(eventType())
        , window(window)
        , message(message)
        , wparam(wparam)
        , lparam(lparam)
        , onDrop(std::move(onDrop))
    {
    }
    ~PostedMessageEvent() override;

    static QEvent::Type eventType();

    WindowHandle window;
    std::uint32_t message;
    std::uint64_t wparam;
    std::int64_t lparam;
    DropPayload onDrop;
    bool handled = false;
};

} // namespace velto::engine
