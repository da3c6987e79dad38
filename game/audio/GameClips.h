#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Sequence.h"

// The game's view of the shared clip library: a sound is asked for by name,
// and may still be in the making when a scene starts.
class GameClips {
public:
    // The clip, or nullptr while it is being made or when it never will be.
    static std::shared_ptr<const engine::AudioClip> Find(const std::string& name);
    // Being made now: it will be there in a later frame.
    static bool IsPending(const std::string& name);
    // Ends (at once or in a later frame) when the clip is made or has failed.
    static engine::Sequence UntilSettled(std::string name);
};
