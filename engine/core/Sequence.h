#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

struct SequenceTask;

// The return type of a step sequence, a C++20 coroutine owned by a component:
//
//     Sequence LoadingScreen::Load(std::string scene) {
//         co_await WaitSeconds(1.1f);
//         ...
//     }
//     StartSequence(Load(scene));
//
// Nothing runs until the sequence is started; starting runs its first step at
// once. Awaiting another Sequence runs that one as a nested step (its first
// step at once) and resumes the outer one when it ends. Every resumption
// happens on the main thread at a fixed point of the frame (see Loop.cpp).
class [[nodiscard]] Sequence {
public:
    struct promise_type {
        SequenceTask* task = nullptr;  // set when the scheduler takes the sequence
        std::exception_ptr exception;

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence(Sequence&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        Sequence(std::move(other)).Swap(*this);
        return *this;
    }
    ~Sequence() {
        if (m_handle) {
            m_handle.destroy();
        }
    }

    // Hands the coroutine to the caller (the scheduler), leaving this empty.
    Handle Release() { return std::exchange(m_handle, {}); }

    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    NestedAwaiter operator co_await() && { return NestedAwaiter{Release()}; }

private:
    explicit Sequence(Handle handle) : m_handle(handle) {}
    void Swap(Sequence& other) noexcept { std::swap(m_handle, other.m_handle); }

    Handle m_handle;
};

// Identifies a started sequence; stopping a finished one does nothing.
struct SequenceHandle {
    SequenceTask* task = nullptr;
    uint32_t generation = 0;
};

// Awaitables. Each suspends the sequence until its condition holds at the
// point of the frame named here; all but WaitUntil wait at least one frame
// (or step).

// Seconds of scaled game time; frozen while the time scale is 0. Checked
// every frame after Update.
struct WaitSeconds {
    float seconds;
    explicit WaitSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle handle) const;
    void await_resume() const noexcept {}
};

// Seconds of real time, unaffected by the time scale.
struct WaitSecondsRealtime {
    float seconds;
    explicit WaitSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle handle) const;
    void await_resume() const noexcept {}
};

// Resumes in the next frame, after Update.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle handle) const;
    void await_resume() const noexcept {}
};

// Resumes after the next physics step and its contact callbacks (awaited
// inside FixedUpdate: after that same step).
struct NextPhysicsStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle handle) const;
    void await_resume() const noexcept {}
};

// Resumes at the end of the current frame, after rendering.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle handle) const;
    void await_resume() const noexcept {}
};

// Goes on at once if the predicate already holds, else checks it every frame
// after Update. The predicate may capture by reference only what outlives the
// sequence's owner.
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const;
    void await_suspend(Sequence::Handle handle);
    void await_resume() const noexcept {}
};

}  // namespace engine
