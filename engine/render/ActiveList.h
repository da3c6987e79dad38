#pragma once

#include <algorithm>
#include <vector>

namespace engine {

// The active and enabled components of one kind, in the order they were
// enabled. The components keep it themselves (OnEnable / OnDisable), so the
// renderer finds what to draw without walking the scene every frame.
template <class T>
class ActiveList {
public:
    static void Add(T& item) { Items().push_back(&item); }
    static void Remove(T& item) {
        std::vector<T*>& items = Items();
        items.erase(std::remove(items.begin(), items.end(), &item), items.end());
    }
    static const std::vector<T*>& items() { return Items(); }

private:
    static std::vector<T*>& Items() {
        static std::vector<T*> items;
        return items;
    }
};

}  // namespace engine
