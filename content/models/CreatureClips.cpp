#include "content/models/CreatureClips.h"

#include <string>
#include <vector>

#include "content/models/CreatureModels.h"

namespace content {

namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::AnimationCurve;
using engine::Keyframe;
using engine::WrapMode;

using Keys = std::vector<Keyframe>;

void Key(AnimationClip& clip, const char* path, AnimatedProperty property, const Keys& keys) {
    AnimationCurve curve({}, engine::CurveInterpolation::Smooth);
    for (const Keyframe& key : keys) {
        curve.AddKey(key.time, key.value);
    }
    clip.SetCurve(path, property, std::move(curve));
}

// Every animal clip keys the same channels, so a fade from one to another
// never leaves a part where the first one put it. Angles in degrees: a
// positive pitch lowers the head, a positive turn looks to the right.
struct AnimalMotion {
    float length = 1.0f;
    Keys bodyLift{{0.0f, 0.0f}};
    Keys bodyRoll{{0.0f, 0.0f}};
    Keys breath{{0.0f, 1.0f}};  // the body's height scale
    Keys headPitch{{0.0f, 0.0f}};
    Keys headTurn{{0.0f, 0.0f}};
    Keys tailWag{{0.0f, 0.0f}};
};

std::shared_ptr<const AnimationClip> AnimalClip(std::string name, const AnimalMotion& motion) {
    auto clip = std::make_shared<AnimationClip>(std::move(name));
    clip->SetWrapMode(WrapMode::Loop);
    Key(*clip, kAnimalBodyPath, AnimatedProperty::LocalPositionY, motion.bodyLift);
    Key(*clip, kAnimalBodyPath, AnimatedProperty::LocalEulerAnglesZ, motion.bodyRoll);
    Key(*clip, kAnimalBodyPath, AnimatedProperty::LocalScaleY, motion.breath);
    Key(*clip, kAnimalHeadPath, AnimatedProperty::LocalEulerAnglesX, motion.headPitch);
    Key(*clip, kAnimalHeadPath, AnimatedProperty::LocalEulerAnglesY, motion.headTurn);
    Key(*clip, kAnimalTailPath, AnimatedProperty::LocalEulerAnglesY, motion.tailWag);
    clip->SetLength(motion.length);
    return clip;
}

// Looks left and right, breathing.
AnimalMotion IdleMotion() {
    AnimalMotion m;
    m.length = 4.0f;
    m.breath = {{0.0f, 1.0f}, {2.0f, 1.03f}, {4.0f, 1.0f}};
    m.headTurn = {{0.0f, 0.0f}, {1.0f, 35.0f}, {2.0f, 0.0f}, {3.0f, -35.0f}, {4.0f, 0.0f}};
    m.tailWag = {{0.0f, 0.0f}, {1.0f, 15.0f}, {2.0f, 0.0f}, {3.0f, -15.0f}, {4.0f, 0.0f}};
    return m;
}

// Head down, breathing slow and deep.
AnimalMotion SleepMotion() {
    AnimalMotion m;
    m.length = 3.0f;
    m.breath = {{0.0f, 1.0f}, {1.5f, 1.06f}, {3.0f, 1.0f}};
    m.headPitch = {{0.0f, 30.0f}};
    return m;
}

// Pecks or nibbles at the ground twice a loop.
AnimalMotion EatMotion() {
    AnimalMotion m;
    m.length = 1.2f;
    m.headPitch = {{0.0f, 10.0f}, {0.3f, 45.0f}, {0.6f, 20.0f}, {0.9f, 45.0f}, {1.2f, 10.0f}};
    return m;
}

// Treads on the spot, rocking from side to side.
AnimalMotion WalkMotion() {
    AnimalMotion m;
    m.length = 0.8f;
    m.bodyLift = {{0.0f, 0.0f}, {0.2f, 0.04f}, {0.4f, 0.0f}, {0.6f, 0.04f}, {0.8f, 0.0f}};
    m.bodyRoll = {{0.0f, -5.0f}, {0.4f, 5.0f}, {0.8f, -5.0f}};
    m.headPitch = {{0.0f, 0.0f}, {0.2f, -5.0f}, {0.4f, 0.0f}, {0.6f, -5.0f}, {0.8f, 0.0f}};
    m.tailWag = {{0.0f, -10.0f}, {0.4f, 10.0f}, {0.8f, -10.0f}};
    return m;
}

// Rides the water, rolling, the tail sweeping.
AnimalMotion SwimMotion() {
    AnimalMotion m;
    m.length = 2.0f;
    m.bodyLift = {{0.0f, 0.0f}, {1.0f, 0.05f}, {2.0f, 0.0f}};
    m.bodyRoll = {{0.0f, -6.0f}, {1.0f, 6.0f}, {2.0f, -6.0f}};
    m.headTurn = {{0.0f, 5.0f}, {1.0f, -5.0f}, {2.0f, 5.0f}};
    m.tailWag = {{0.0f, -20.0f}, {1.0f, 20.0f}, {2.0f, -20.0f}};
    return m;
}

// The arms' pitch (negative raises them) and turn (positive towards +x), per
// arm; every grabber clip keys all four.
struct ArmMotion {
    float length = 1.0f;
    WrapMode wrap = WrapMode::Loop;
    Keys leftPitch;
    Keys rightPitch;
    Keys leftTurn;
    Keys rightTurn;
};

std::shared_ptr<const AnimationClip> GrabberClip(std::string name, const ArmMotion& motion) {
    auto clip = std::make_shared<AnimationClip>(std::move(name));
    clip->SetWrapMode(motion.wrap);
    Key(*clip, kGrabberArmLeftPath, AnimatedProperty::LocalEulerAnglesX, motion.leftPitch);
    Key(*clip, kGrabberArmRightPath, AnimatedProperty::LocalEulerAnglesX, motion.rightPitch);
    Key(*clip, kGrabberArmLeftPath, AnimatedProperty::LocalEulerAnglesY, motion.leftTurn);
    Key(*clip, kGrabberArmRightPath, AnimatedProperty::LocalEulerAnglesY, motion.rightTurn);
    clip->SetLength(motion.length);
    return clip;
}

// Arms swaying lazily, out of step.
ArmMotion IdleArms() {
    return {2.4f,
            WrapMode::Loop,
            {{0.0f, 0.0f}, {1.2f, -12.0f}, {2.4f, 0.0f}},
            {{0.0f, -12.0f}, {1.2f, 0.0f}, {2.4f, -12.0f}},
            {{0.0f, 0.0f}, {1.2f, 8.0f}, {2.4f, 0.0f}},
            {{0.0f, 0.0f}, {1.2f, -8.0f}, {2.4f, 0.0f}}};
}

// Arms raised and spread, twitching.
ArmMotion StareArms() {
    return {0.8f,
            WrapMode::Loop,
            {{0.0f, -40.0f}, {0.4f, -46.0f}, {0.8f, -40.0f}},
            {{0.0f, -46.0f}, {0.4f, -40.0f}, {0.8f, -46.0f}},
            {{0.0f, -15.0f}},
            {{0.0f, 15.0f}}};
}

// Arms slam down and close round the boat.
ArmMotion GrabArms() {
    return {0.4f,
            WrapMode::ClampForever,
            {{0.0f, -40.0f}, {0.4f, 20.0f}},
            {{0.0f, -40.0f}, {0.4f, 20.0f}},
            {{0.0f, -15.0f}, {0.4f, 20.0f}},
            {{0.0f, 15.0f}, {0.4f, -20.0f}}};
}

// Arms let go and sink slack.
ArmMotion GrabEndArms() {
    return {1.2f,
            WrapMode::ClampForever,
            {{0.0f, 20.0f}, {1.2f, 45.0f}},
            {{0.0f, 20.0f}, {1.2f, 45.0f}},
            {{0.0f, 20.0f}, {1.2f, 0.0f}},
            {{0.0f, -20.0f}, {1.2f, 0.0f}}};
}

}  // namespace

const AnimalClips& AnimalClipSet() {
    static const AnimalClips clips{AnimalClip("Idle", IdleMotion()), AnimalClip("Sleep", SleepMotion()),
                                   AnimalClip("Eat", EatMotion()), AnimalClip("Walk", WalkMotion()),
                                   AnimalClip("Swim", SwimMotion())};
    return clips;
}

const GrabberClips& GrabberClipSet() {
    static const GrabberClips clips{GrabberClip("Idle", IdleArms()), GrabberClip("Stare", StareArms()),
                                    GrabberClip("Grab", GrabArms()), GrabberClip("GrabEnd", GrabEndArms())};
    return clips;
}

}  // namespace content
