#pragma once

#include "content/levels/LevelDescription.h"

namespace content {

// Places a level's islands: bars of rock and gravel in the river with a
// little of the landscape's cover on top (bushes, snow, ash, reeds), each
// solid where it shows, so the kayak goes round it. They stay off the
// "River" layer, so the water level still reads under them. Hands the
// level's racing line round them to the river course, so the builder of
// the river must have run first.
class IslandBuilder {
public:
    static void Build(const LevelDescription& level);
};

}  // namespace content
