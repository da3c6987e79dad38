#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

// Base of one-of-a-kind managers. The first instance to wake takes the slot;
// a later one destroys its whole object, so a scene's own copy of a surviving
// manager cannot double it. The slot reads empty once its component is
// destroyed, and the next instance to wake takes it.
template <class T>
class SingletonBehaviour : public Behaviour {
public:
    static T* Instance() { return s_instance.Get(); }

    void Awake() final {
        if (!Register()) {
            return;
        }
        AwakeSingleton();
    }

protected:
    // A manager's own creation step, run after it took the slot.
    virtual void AwakeSingleton() {}

private:
    bool Register() {
        if (s_instance) {
            Destroy(gameObject());
            return false;
        }
        s_instance = static_cast<T*>(this);
        return true;
    }

    static inline Ref<T> s_instance;
};

}  // namespace engine
