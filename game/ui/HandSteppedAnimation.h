#pragma once

#include <memory>

#include "engine/anim/Animation.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

// Animation by hand, in real frame time, for what must move while the game
// is frozen (time scale 0): popups, button presses, effects on a paused game.
// The engine still shows every enabled state each frame; these routines move
// the states' time themselves and hold the engine's own advance (the state's
// speed) at 0 meanwhile, so a time scale that comes back mid-way does not
// play the clip twice as fast. Each routine is awaited from, and ends with,
// the component that owns the animation.
class HandSteppedAnimation {
public:
    using Clip = std::shared_ptr<const engine::AnimationClip>;
    enum class Wrap { ResetToDefault, Keep };
    enum class Repeat { Once, WhileDefaultClipLoops };

    // Every state of the animation in turn, in its order: weight 1, enabled,
    // from time 0 until `speed` times the real time passed its length, one
    // frame at a time; with WhileDefaultClipLoops all over again for as long
    // as the animation's default clip has the Loop wrap mode (allocating
    // nothing per pass).
    static engine::Sequence StepStates(engine::Ref<engine::Animation> animator, float speed, Wrap wrap,
                                       Repeat repeat = Repeat::Once);

    // Takes the clips `mine` and `alsoMine` off the animation, adds `clip`
    // under its own name as the default clip, steps the states
    // (ResetToDefault), then registers both clips again so later plays in
    // game time find them.
    static engine::Sequence PlayAlone(engine::Ref<engine::Animation> animator, Clip clip, Clip mine,
                                      Clip alsoMine);

    // Adds the clip under its own name unless a state of that name is there.
    static void Register(engine::Animation& animator, const Clip& clip);
};
