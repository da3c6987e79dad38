#pragma once

namespace engine {
class GameObject;
class PrefabLibrary;
}  // namespace engine

namespace content {

// Registers one prefab per boat, helmet and paddle, named after the item.
void RegisterCataloguePrefabs(engine::PrefabLibrary& prefabs);

// Builds the surviving "Catalogue" object: the boat and customization
// libraries, each entry an inactive specimen built from its prefab.
engine::GameObject& BuildCatalogue(const engine::PrefabLibrary& prefabs);

}  // namespace content
