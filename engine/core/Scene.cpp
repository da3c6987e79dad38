/*
 * Removes a root from a scene, keeping the others' order; unlisted objects are ignored.
 */
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

void Scene::RemoveRoot(GameObject& root) {
    auto found = std::find(m_roots.begin(), m_roots.end(), &root);
    if (found != m_roots.end()) {
        m_roots.erase(found);
    }
}

}  // namespace engine
