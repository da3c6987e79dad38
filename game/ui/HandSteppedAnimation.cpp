/*
 * Steps animation states by hand in unscaled time, so they move while game time stands still.
 * PlayAlone takes the owner's clips out of the animation, puts the one to play back in, lets
 * StepStates run and then registers the owner's clips again. StepStates plays the states one after
 * another, a frame at a time, while HeldSpeed keeps the engine from advancing the same state as
 * well.
 */
#include "game/ui/HandSteppedAnimation.h"

#include <string>

#include "engine/core/Time.h"

namespace {

// The state of that name keeps its engine speed at 0 while it is stepped,
// and gets its speed back however the stepping ends (done, or the owner
// stopped the routine).
class HeldSpeed {
public:
    HeldSpeed(engine::Ref<engine::Animation> animator, std::string name)
        : m_animator(std::move(animator)), m_name(std::move(name)) {
        if (engine::AnimationState* state = State()) {
            m_speed = state->speed();
            state->SetSpeed(0.0f);
        }
    }
    HeldSpeed(const HeldSpeed&) = delete;
    HeldSpeed& operator=(const HeldSpeed&) = delete;
    ~HeldSpeed() {
        if (engine::AnimationState* state = State()) {
            state->SetSpeed(m_speed);
        }
    }

    // Looked up by name each time: the owner may have removed the clip.
    engine::AnimationState* State() const { return m_animator ? (*m_animator)[m_name] : nullptr; }

private:
    engine::Ref<engine::Animation> m_animator;
    std::string m_name;
    float m_speed = 1.0f;
};

bool DefaultClipLoops(const engine::Ref<engine::Animation>& animator) {
    // The clip count test also keeps StepStates from repeating a pass without states, which would
    // loop without ever waiting for a frame.
    return animator && animator->GetClipCount() > 0 && animator->clip() != nullptr &&
           animator->clip()->wrapMode() == engine::WrapMode::Loop;
}

}  // namespace

// One coroutine for every pass, so a looping effect allocates only when it starts.
engine::Sequence HandSteppedAnimation::StepStates(engine::Ref<engine::Animation> animator, float speed,
                                                  Wrap wrap, Repeat repeat) {
    do {
        // The animator and its clip count are tested anew for each state, since either may have
        // changed during a wait.
        for (int index = 0; animator && index < animator->GetClipCount(); ++index) {
            engine::AnimationState* state = animator->GetStateAt(index);
            if (wrap == Wrap::ResetToDefault) {
                state->SetWrapMode(engine::WrapMode::Default);
            }
            state->SetWeight(1.0f);
            state->SetEnabled(true);
            state->SetTime(0.0f);
            const HeldSpeed held(animator, state->name());
            // The state is fetched again after each wait, and a missing one ends its stepping.
            // With a length of 0.25 s, speed 1 and frames of 0.1 s, steps are taken at elapsed 0,
            // 0.1 and 0.2, so the last one carries the time past the end instead of stopping short
            // of it.
            for (float elapsed = 0.0f; (state = held.State()) != nullptr && elapsed <= state->length();) {
                const float step = engine::Time::unscaledDeltaTime() * speed;
                state->SetTime(state->time() + step);
                elapsed += step;
                co_await engine::NextFrame{};
            }
        }
    } while (repeat == Repeat::WhileDefaultClipLoops && DefaultClipLoops(animator));
}

engine::Sequence HandSteppedAnimation::PlayAlone(engine::Ref<engine::Animation> animator, Clip clip,
                                                 Clip mine, Clip alsoMine) {
    if (!animator) {
        co_return;
    }
    // Both of the owner's clips go, because StepStates plays each state it finds: the up clip left
    // in would run along with the down clip.
    for (const Clip& own : {mine, alsoMine}) {
        if (own != nullptr && animator->GetClip(own->name()) != nullptr) {
            animator->RemoveClip(own->name());
        }
    }
    if (clip != nullptr) {
        animator->AddClip(clip, clip->name());
        animator->SetClip(clip);
    }
    co_await StepStates(animator, 1.0f, Wrap::ResetToDefault);
    // The animator may have gone during the stepping. A routine stopped early does not get here,
    // so its owner has to register the clips before playing them by name.
    if (animator) {
        Register(*animator, mine);
        Register(*animator, alsoMine);
    }
}

void HandSteppedAnimation::Register(engine::Animation& animator, const Clip& clip) {
    // A name already present is left alone, so repeated calls are harmless, but a different clip
    // under the same name does not replace the first.
    if (clip != nullptr && animator.GetClip(clip->name()) == nullptr) {
        animator.AddClip(clip, clip->name());
    }
}
