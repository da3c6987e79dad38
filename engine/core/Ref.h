#pragma once

#include <type_traits>
#include <utility>

#include "engine/core/LifeFlag.h"
#include "engine/core/Object.h"

namespace engine {

class Object;

// A weak reference to a game object or component that reads empty (nullptr)
// once its target has been destroyed. Singletons' instances and every stored
// collaborator are Refs, so nothing dangles across scene changes.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : m_target(target), m_flag(target ? LifeFlag::Acquire(Flag(target)) : nullptr) {}
    Ref(T& target) : Ref(&target) {}

    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : m_target(other.m_target), m_flag(LifeFlag::Acquire(other.m_flag)) {}

    Ref(const Ref& other) : m_target(other.m_target), m_flag(LifeFlag::Acquire(other.m_flag)) {}
    Ref(Ref&& other) noexcept
        : m_target(std::exchange(other.m_target, nullptr)), m_flag(std::exchange(other.m_flag, nullptr)) {}
    Ref& operator=(Ref other) noexcept {
        std::swap(m_target, other.m_target);
        std::swap(m_flag, other.m_flag);
        return *this;
    }
    ~Ref() { LifeFlag::Release(m_flag); }

    // The target, or nullptr once it has been destroyed.
    T* Get() const { return m_flag != nullptr && m_flag->alive ? m_target : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    template <class U>
    friend class Ref;

    static LifeFlag* Flag(T* target) { return static_cast<const Object*>(target)->m_life; }

    T* m_target = nullptr;
    LifeFlag* m_flag = nullptr;
};

}  // namespace engine
