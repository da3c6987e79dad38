#pragma once

#include "content/levels/LevelDescription.h"

namespace content {

// Places a level's living things: the grabbing creatures in the water, each
// with its optional grab area, and the animals on the banks, of the kinds
// that live in the level's landscape.
class CreatureBuilder {
public:
    static void Build(const LevelDescription& level);
};

}  // namespace content
