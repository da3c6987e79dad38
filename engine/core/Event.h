#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <utility>

namespace engine {

// Identifies one subscription; 0 is never issued.
using EventToken = uint64_t;

// A multicast notification. Handlers run in subscription order. A handler may
// subscribe or unsubscribe (itself or others) while the event is being raised:
// removed handlers are not called any more, added ones only from the next
// raise on.
template <class... Args>
class Event {
public:
    EventToken Subscribe(std::function<void(Args...)> handler) {
        EventToken token = ++m_lastToken;
        m_handlers.push_back({token, std::move(handler)});
        return token;
    }

    // Unknown or already removed tokens are ignored.
    void Unsubscribe(EventToken token) {
        for (Handler& h : m_handlers) {
            if (h.token == token) {
                h.token = 0;
                m_hasRemoved = true;
            }
        }
        if (m_raising == 0) {
            Compact();
        }
    }

    bool HasSubscribers() const {
        for (const Handler& h : m_handlers) {
            if (h.token != 0) {
                return true;
            }
        }
        return false;
    }

    void Raise(Args... args) {
        ++m_raising;
        size_t count = m_handlers.size();
        for (size_t i = 0; i < count; ++i) {
            if (m_handlers[i].token != 0) {
                m_handlers[i].function(args...);
            }
        }
        --m_raising;
        if (m_raising == 0) {
            Compact();
        }
    }

    void Clear() {
        for (Handler& h : m_handlers) {
            h.token = 0;
        }
        m_hasRemoved = true;
        if (m_raising == 0) {
            Compact();
        }
    }

private:
    struct Handler {
        EventToken token;
        std::function<void(Args...)> function;
    };

    void Compact() {
        if (m_hasRemoved) {
            std::erase_if(m_handlers, [](const Handler& h) { return h.token == 0; });
            m_hasRemoved = false;
        }
    }

    // A deque, so a handler that subscribes while it runs does not move the
    // running handler; removal waits until no raise is in progress.
    std::deque<Handler> m_handlers;
    EventToken m_lastToken = 0;
    int m_raising = 0;
    bool m_hasRemoved = false;
};

}  // namespace engine
