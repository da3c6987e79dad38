#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Sequence.h"

// Gives its object's audio source the named clip once the clip is made, and
// starts it then when the source plays on awake: scene sounds (the river,
// a whirlpool, the finish's tick-tock) thus wait for background synthesis
// instead of holding up the scene.
class LibraryClip : public engine::Behaviour {
public:
    void Start() override;

    std::string m_clip;

private:
    engine::Sequence AttachWhenMade();
};
