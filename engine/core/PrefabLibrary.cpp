/*
 * Keeps prefabs in a list searched from the front by name; registering a name again overwrites its
 * entry, so a name occurs once.
 */
#include "engine/core/PrefabLibrary.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

const Prefab& PrefabLibrary::Register(std::string name, Prefab::Builder builder) {
    auto same =
        std::find_if(m_prefabs.begin(), m_prefabs.end(), [&](const Prefab& p) { return p.name() == name; });
    if (same != m_prefabs.end()) {
        // Logged while name still holds its text. The new prefab is then assigned into the same
        // slot, so references handed out earlier see the new builder.
        Log::Warning("Prefab '" + name + "' registered twice; the later one is used");
        *same = Prefab(std::move(name), std::move(builder));
        return *same;
    }
    return m_prefabs.emplace_back(std::move(name), std::move(builder));
}

const Prefab* PrefabLibrary::Find(std::string_view name) const {
    for (const Prefab& prefab : m_prefabs) {
        if (prefab.name() == name) {
            return &prefab;
        }
    }
    Log::Error("No prefab named '" + std::string(name) + "'");
    return nullptr;
}

PrefabLibrary& PrefabLibrary::Current() {
    return Engine::Get().prefabs();
}

}  // namespace engine
