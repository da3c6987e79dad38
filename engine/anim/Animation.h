#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/Behaviour.h"

namespace engine {

// Plays named clips on its object and the object's descendants, blending the
// states that play together.
//
// While enabled it is stepped once per frame, after LateUpdate, with the
// scaled frame time by the AnimationSystem module (installed with the first
// Animation if the game has not installed it). A time scale of 0 therefore
// freezes it, but the frame of every enabled state is still shown each frame,
// so a state whose time is moved by hand (SetTime, or Step) animates over a
// frozen game.
class Animation final : public Behaviour {
public:
    // Plays the default clip when enabled (and at Start, unless something was
    // played or stopped in between).
    bool playAutomatically = true;

    // Adds `clip` as a state called `name`, replacing a state of that name.
    // An empty clip is refused with a warning.
    void AddClip(std::shared_ptr<const AnimationClip> clip, std::string name);
    void RemoveClip(std::string_view name);
    // The clip of the state called `name`, or none.
    std::shared_ptr<const AnimationClip> GetClip(std::string_view name) const;
    int GetClipCount() const { return static_cast<int>(m_states.size()); }

    // The default clip; setting one adds it under its own name when no state
    // of that name exists. Empty: no default clip.
    const std::shared_ptr<const AnimationClip>& clip() const { return m_clip; }
    void SetClip(std::shared_ptr<const AnimationClip> clip);

    // Plays the state at full weight and stops every other one. A state that
    // already plays goes on from where it is. False (and a warning) when
    // there is no such state.
    bool Play();
    bool Play(std::string_view name);
    // Fades the state in and every other playing state out over `fadeLength`
    // seconds, linearly; the faded-out states stop at weight 0.
    bool CrossFade(std::string_view name, float fadeLength = 0.3f);
    void Stop();
    void Stop(std::string_view name);

    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const;

    // The state called `name`, or nullptr.
    AnimationState* operator[](std::string_view name) const;
    // Every state, in the order the clips were added. Allocates; per-frame
    // code walks GetStateAt(0 .. GetClipCount() - 1) instead.
    std::vector<AnimationState*> states() const;
    // The index-th state in that order, or nullptr past the end.
    AnimationState* GetStateAt(int index) const;

    // Moves every enabled state on by `seconds` (fades, time, events, the end
    // of Once states) and shows the result. The module calls it with the
    // scaled frame time; call it with other times to animate by hand.
    void Step(float seconds);
    // Shows the frame of every enabled state at its current time, now,
    // without moving time or sending events.
    void Sample();

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    AnimationState* FindState(std::string_view name) const;
    AnimationState* FindStateOrWarn(std::string_view name) const;
    void PlayAutomaticallyIfPending();
    void StopStatesThatRanOut();
    void SendEvents(std::vector<AnimationState::PassedEvent>& passed);
    Transform* ResolvePath(const std::string& path);
    void WarnMissingPathOnce(const std::string& path);

    std::vector<std::unique_ptr<AnimationState>> m_states;
    std::shared_ptr<const AnimationClip> m_clip;
    bool m_autoPlayPending = false;
    std::vector<std::string> m_reportedMissingPaths;
    std::vector<AnimationState::PassedEvent> m_passedEvents;
};

}  // namespace engine
