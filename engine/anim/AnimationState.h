#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/WrapMode.h"

namespace engine {

// One clip as an Animation plays it: where it is, how fast, how much it
// counts in the blend. Owned by its Animation; a reference stays valid until
// the clip is removed from it.
class AnimationState {
public:
    AnimationState(std::string name, std::shared_ptr<const AnimationClip> clip);

    const std::string& name() const { return m_name; }
    const AnimationClip& clip() const { return *m_clip; }
    const std::shared_ptr<const AnimationClip>& sharedClip() const { return m_clip; }
    float length() const { return m_clip->length(); }

    // Seconds played, growing past the length while a state loops. Setting it
    // by hand moves the shown frame; moving it forwards also fires the events
    // passed on the way.
    float time() const { return m_time; }
    void SetTime(float seconds);
    // Time in lengths: 1.5 is halfway through the second pass.
    float normalizedTime() const;
    void SetNormalizedTime(float lengths);

    float speed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }

    // Share in the blend; setting it ends a running cross-fade of this state.
    float weight() const { return m_weight; }
    void SetWeight(float weight);

    // A state plays (and is shown) while enabled.
    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);

    WrapMode wrapMode() const { return m_wrapMode; }
    void SetWrapMode(WrapMode mode) { m_wrapMode = mode; }
    // The mode in force: the state's own, else the clip's, else Once.
    WrapMode effectiveWrapMode() const;

    // The clip time shown for the current time, by the wrap mode.
    float LocalTime() const;

private:
    friend class Animation;

    struct PassedEvent {
        double distance;  // how far this step's travel had gone when it was passed
        std::string functionName;
    };

    void Stop();
    void FadeTo(float targetWeight, float seconds, bool stopWhenFaded);
    void AdvanceFade(float seconds);
    void AdvanceTime(float seconds) { m_time += seconds * m_speed; }
    void CollectPassedEvents(std::vector<PassedEvent>& passed);
    void CollectOccurrences(double firstTime, double period, double to, const std::string& functionName,
                            std::vector<PassedEvent>& passed) const;
    bool RanOut() const;
    void RestartEventsAt(float seconds);

    std::string m_name;
    std::shared_ptr<const AnimationClip> m_clip;
    float m_time = 0.0f;
    float m_speed = 1.0f;
    float m_weight = 1.0f;
    bool m_enabled = false;
    WrapMode m_wrapMode = WrapMode::Default;

    bool m_fading = false;
    float m_fadeTarget = 0.0f;
    float m_fadeSpeed = 0.0f;  // weight per second
    bool m_stopWhenFaded = false;

    // Events up to here have been sent; at the cursor itself only when it is
    // inclusive (a fresh start or a jump back).
    double m_eventCursor = 0.0;
    bool m_cursorInclusive = true;
};

}  // namespace engine
