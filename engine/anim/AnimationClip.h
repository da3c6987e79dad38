#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimatedProperty.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/AnimationEvent.h"
#include "engine/anim/WrapMode.h"

namespace engine {

// Keyframed values of an object and its descendants, with timed events. A
// clip is data: share it (std::shared_ptr<const AnimationClip>) between
// every Animation that plays it.
class AnimationClip {
public:
    // One keyed value. `path` names the animated object relative to the
    // object that plays the clip: "" for itself, "Child/Grandchild" below it.
    struct Curve {
        std::string path;
        AnimatedProperty property = AnimatedProperty::LocalPositionX;
        AnimationCurve curve;
    };

    explicit AnimationClip(std::string name) : m_name(std::move(name)) {}

    const std::string& name() const { return m_name; }

    // Grows by itself to cover every key and event added; set it to end the
    // clip elsewhere.
    float length() const { return m_length; }
    void SetLength(float seconds);

    // How states of this clip wrap unless they set their own mode.
    WrapMode wrapMode() const { return m_wrapMode; }
    void SetWrapMode(WrapMode mode) { m_wrapMode = mode; }

    // Replaces the curve of the same path and property. The active flag
    // switches at its keys, whatever interpolation the curve asks for.
    void SetCurve(std::string path, AnimatedProperty property, AnimationCurve curve);
    // Keeps the events in time order; times are clamped to 0 and above.
    void AddEvent(float time, std::string functionName);

    const std::vector<Curve>& curves() const { return m_curves; }
    const std::vector<AnimationEvent>& events() const { return m_events; }

private:
    std::string m_name;
    float m_length = 0.0f;
    WrapMode m_wrapMode = WrapMode::Default;
    std::vector<Curve> m_curves;
    std::vector<AnimationEvent> m_events;
};

}  // namespace engine
