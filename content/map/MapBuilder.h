#pragma once

#include "content/levels/LevelSet.h"

namespace content {

// The "Map" scene: the landscape of every level along its river, a node per
// level of the catalogue (LevelLibrary) in its own landscape, the star gates,
// the camera that scrolls up and down the map, the finger's input, the audio
// manager and what every arrival on the map starts (MapInitializer).
class MapBuilder {
public:
    // Levels with a star gate in front of them, and the total stars each
    // gate asks for: where the river leaves the jungle for the snow, and the
    // snow for the volcanoes.
    struct Gate {
        int level;
        int requiredStars;
    };
    static constexpr Gate kGates[] = {{6, 10}, {11, 22}};

    static void Build(const LevelSet& levels);
};

}  // namespace content
