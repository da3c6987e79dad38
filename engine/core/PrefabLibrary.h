#pragma once

#include <deque>
#include <string_view>

#include "engine/core/Prefab.h"

namespace engine {

// Every prefab the content registers, found by exact (case-sensitive) name:
// the resource folder of the game.
class PrefabLibrary {
public:
    // Registers a prefab; a second prefab with the same name replaces the
    // first (logged), so content can override a default. The returned
    // reference stays valid for the library's life.
    const Prefab& Register(std::string name, Prefab::Builder builder);
    // nullptr, with an error logged, when no prefab has that name.
    const Prefab* Find(std::string_view name) const;

    // The library of the running engine.
    static PrefabLibrary& Current();

private:
    std::deque<Prefab> m_prefabs;  // a deque keeps references stable as it grows
};

}  // namespace engine
