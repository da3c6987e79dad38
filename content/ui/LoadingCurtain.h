#pragma once

#include "engine/math/Color.h"

namespace engine {
class GameObject;
}

namespace content {

struct LandscapeLook;

// The look of the "LoadingScreen" prefab (LoadingScreen times it): a
// full-screen landscape of sky, hills and water in the colours of the river
// being left, so a scene change never cuts to black. It fades in, settling
// from a little larger, as it closes, with flakes in the banks' colour drifting down over it
// (particles on the "UI" layer, shown over the interface by the curtain's
// own camera), and lifts and fades as it opens on the next scene.
void BuildLoadingCurtain(engine::GameObject& root);
void BuildLoadingCurtain(engine::GameObject& root, const LandscapeLook& look);

// The colour of the curtain's drifting flakes.
engine::Color FlakeColour(const LandscapeLook& look);

// The landscape whose haze the scene now shows (every river sets its own);
// the jungle's for a scene without one (start-up, the map).
const LandscapeLook& LandscapeBeingLeft();

}  // namespace content
