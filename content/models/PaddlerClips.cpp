/*
 * Describes the paddler's movements as key poses and turns them into looping clips. Each pose is a
 * few angles and a lift; a function per channel reads the wanted number from every key, and the
 * resulting curves are set on the torso, arms and head. Strokes go through the same path and gain
 * a blade event, the right one being derived from the left by mirroring. The clips are made on the
 * first request and the same objects are handed out afterwards.
 */
#include "content/models/PaddlerClips.h"

#include <functional>
#include <string>

#include "content/models/PaddlerModel.h"
#include "engine/anim/Animation.h"
#include "engine/math/Quaternion.h"
#include "game/kayak/PlayerAnimationProxy.h"

namespace content {

namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::AnimationCurve;
using engine::Quaternion;

// Angles in degrees; the lift raises the torso from its rest height.
struct Pose {
    // The tables below fill these fields by position, so reordering them would silently change the
    // movements.
    float torsoYaw = 0.0f;
    float torsoRoll = 0.0f;
    float lift = 0.0f;
    float armsPitch = 0.0f;
    float armsRoll = 0.0f;
    float headPitch = 0.0f;
    float headYaw = 0.0f;
};

// Keys are listed by rising time; the last one also sets the clip's length.
struct PoseKey {
    float time;
    Pose pose;
};

// A stroke on the left; the right one is its mirror image.
struct Stroke {
    Pose reach;    // blade up, forward
    Pose catch_;   // blade in the water, forward
    Pose finish;   // blade in the water, back
    Pose release;  // blade out, back
};
// Between catch and finish the torso roll stays at 10 and the arms' roll at 24, holding the
// blade's tilt, while the torso yaw sweeps 50 degrees from 28 to -22.
constexpr Stroke kLeftStroke{{28.0f, 4.0f, 0.0f, 0.0f, 8.0f, 0.0f, 10.0f},
                             {28.0f, 10.0f, 0.0f, 0.0f, 24.0f, 5.0f, 15.0f},
                             {-22.0f, 10.0f, 0.0f, 0.0f, 24.0f, 5.0f, 5.0f},
                             {-22.0f, 4.0f, 0.0f, 0.0f, 6.0f, 0.0f, 0.0f}};
// Shared by the catch key and the blade event, so the event stays on the pose when the timing is
// changed.
constexpr float kCatchTime = 0.22f;

// Reflecting left to right reverses yaw and roll but leaves pitch and height alone: a torso yaw of
// 28 becomes -28, while a head pitch of 5 stays 5.
Pose Mirrored(const Pose& pose) {
    return {-pose.torsoYaw, -pose.torsoRoll, pose.lift,    pose.armsPitch,
            -pose.armsRoll, pose.headPitch,  -pose.headYaw};
}

using PoseChannel = std::function<float(const Pose&)>;

// Makes one key per pose, with the channel computing its value, so curves built from the same keys
// share their times.
AnimationCurve CurveOf(const std::vector<PoseKey>& keys, const PoseChannel& channel) {
    AnimationCurve curve({}, engine::CurveInterpolation::Smooth);
    for (const PoseKey& key : keys) {
        curve.AddKey(key.time, channel(key.pose));
    }
    return curve;
}

// Rotations are keyed as quaternions, which blend between clips without
// the jumps of angles wrapping round.
void KeyRotation(AnimationClip& clip, const std::string& path, const std::vector<PoseKey>& keys,
                 const std::function<Quaternion(const Pose&)>& rotation) {
    // Both arrays must keep the same x, y, z, w order, because index i pairs a property with its
    // component.
    const AnimatedProperty channels[] = {AnimatedProperty::LocalRotationX, AnimatedProperty::LocalRotationY,
                                         AnimatedProperty::LocalRotationZ, AnimatedProperty::LocalRotationW};
    const float Quaternion::*components[] = {&Quaternion::x, &Quaternion::y, &Quaternion::z, &Quaternion::w};
    for (int i = 0; i < 4; ++i) {
        // The whole rotation is worked out again for each component; that cost falls only while
        // the clip is built.
        clip.SetCurve(path, channels[i],
                      CurveOf(keys, [&](const Pose& pose) { return rotation(pose).*components[i]; }));
    }
}

// The keys must not be empty, as the last one is read below. To loop without a jump they should
// end on the pose they start with, as all the tables here do.
std::shared_ptr<AnimationClip> PoseClip(std::string name, const std::vector<PoseKey>& keys) {
    auto clip = std::make_shared<AnimationClip>(std::move(name));
    clip->SetWrapMode(engine::WrapMode::Loop);
    KeyRotation(*clip, kPaddlerTorsoPath, keys,
                [](const Pose& pose) { return Quaternion::Euler(0.0f, pose.torsoYaw, pose.torsoRoll); });
    KeyRotation(*clip, kPaddlerArmsPath, keys,
                [](const Pose& pose) { return Quaternion::Euler(pose.armsPitch, 0.0f, pose.armsRoll); });
    KeyRotation(*clip, kPaddlerHeadPath, keys,
                [](const Pose& pose) { return Quaternion::Euler(pose.headPitch, pose.headYaw, 0.0f); });
    // The curve sets the local height outright, so the rest height is added in: a lift of 0.012
    // keys 0.08 + 0.012 = 0.092. Keying the lift alone would sink the torso towards the seat.
    clip->SetCurve(kPaddlerTorsoPath, AnimatedProperty::LocalPositionY,
                   CurveOf(keys, [](const Pose& pose) { return kPaddlerTorsoRest.y + pose.lift; }));
    clip->SetLength(keys.back().time);
    return clip;
}

std::shared_ptr<AnimationClip> StrokeClip(std::string name, const Stroke& stroke,
                                          std::string_view bladeEvent) {
    // The blade pulls from 0.22 to 0.55 s, leaves the water by 0.72 s and is back at the reach
    // pose at 0.9 s, ready for the next loop.
    auto clip = PoseClip(std::move(name), {{0.0f, stroke.reach},
                                           {kCatchTime, stroke.catch_},
                                           {0.55f, stroke.finish},
                                           {0.72f, stroke.release},
                                           {0.9f, stroke.reach}});
    clip->AddEvent(kCatchTime, std::string(bladeEvent));
    return clip;
}

// Only the poses are mirrored; the timing lives in StrokeClip, so both sides keep the same rhythm.
Stroke Mirrored(const Stroke& stroke) {
    return {Mirrored(stroke.reach), Mirrored(stroke.catch_), Mirrored(stroke.finish),
            Mirrored(stroke.release)};
}

std::vector<std::shared_ptr<const AnimationClip>> MakeClips() {
    // All zeros: no rotation, and the torso at its rest height.
    const Pose rest{};
    return {
        // Looking round and stretching with the paddle across the lap.
        PoseClip("Prewarm", {{0.0f, rest},
                             {0.8f, {15.0f, 0.0f, 0.01f, -20.0f, 0.0f, -5.0f, 25.0f}},
                             {1.6f, {-15.0f, 0.0f, 0.01f, -20.0f, 0.0f, -5.0f, -25.0f}},
                             {2.4f, rest}}),
        // Breathing, the paddle held level.
        PoseClip("PaddleIdle",
                 {{0.0f, rest}, {1.0f, {0.0f, 0.0f, 0.012f, -3.0f, 3.0f, 3.0f, 0.0f}}, {2.0f, rest}}),
        StrokeClip("PaddleLeft", kLeftStroke, PlayerAnimationProxy::kLeftPaddleEvent),
        StrokeClip("PaddleRight", Mirrored(kLeftStroke), PlayerAnimationProxy::kRightPaddleEvent),
        // Paddle high over the head, waved from side to side while bouncing.
        PoseClip("Cheer", {{0.0f, {0.0f, 0.0f, 0.02f, -115.0f, 12.0f, -12.0f, 0.0f}},
                           {0.4f, {0.0f, 0.0f, 0.06f, -115.0f, -12.0f, -12.0f, 0.0f}},
                           {0.8f, {0.0f, 0.0f, 0.02f, -115.0f, 12.0f, -12.0f, 0.0f}}}),
    };
}

}  // namespace

const std::vector<std::shared_ptr<const AnimationClip>>& PaddlerClips() {
    // A function-local static is initialised once, even if several threads make the first call.
    // The clips are const because all paddlers share them.
    static const std::vector<std::shared_ptr<const AnimationClip>> clips = MakeClips();
    return clips;
}

void AddPaddlerClips(engine::Animation& animation) {
    for (const auto& clip : PaddlerClips()) {
        animation.AddClip(clip, clip->name());
    }
}

}  // namespace content
