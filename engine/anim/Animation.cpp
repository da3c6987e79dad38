/*
 * Plays named clips on an object and its children, blending their keyed values by weight. Play,
 * CrossFade and Stop only change the states; the objects move when Sample runs. Step advances
 * fades and times, gathers the events passed, samples, stops the states that ran out and sends the
 * events last. Sample first sums every state's curves per target and channel, then writes each
 * target once.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <array>
#include <exception>

#include "engine/anim/AlphaTarget.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// The sum of value times weight is kept apart from the sum of weights, so normalising can wait
// until every state has contributed.
struct ChannelBlend {
    float weightedSum = 0.0f;
    float weight = 0.0f;
};

// The channels one target receives from every playing state this frame.
struct TargetBlend {
    Transform* target = nullptr;
    std::array<ChannelBlend, kAnimatedPropertyCount> channels{};
};

constexpr int ChannelOf(AnimatedProperty property) {
    return static_cast<int>(property);
}

// The reference holds only until the next call, since adding a target may move the vector's
// elements.
TargetBlend& BlendFor(std::vector<TargetBlend>& blends, Transform& target) {
    auto found = std::find_if(blends.begin(), blends.end(),
                              [&](const TargetBlend& blend) { return blend.target == &target; });
    if (found != blends.end()) {
        return *found;
    }
    blends.push_back(TargetBlend{&target, {}});
    return blends.back();
}

// Weights above 1 in total are normalised; below 1 the rest keeps the value
// the object already has, so a state fading in eases from where it was.
float Blended(const ChannelBlend& channel, float current) {
    // Values 10 and 4 at weights 1 and 0.5 sum to 12, and 12 / 1.5 gives 8. A lone value 10 at
    // weight 0.25 over a current 2 gives 2.5 + 1.5 = 4.
    if (channel.weight > 1.0f) {
        return channel.weightedSum / channel.weight;
    }
    return channel.weightedSum + current * (1.0f - channel.weight);
}

// Tells whether any of `count` consecutive channels was keyed, so that Apply leaves values no clip
// touches unwritten.
bool AnyAnimated(const TargetBlend& blend, AnimatedProperty first, int count) {
    for (int i = 0; i < count; ++i) {
        if (blend.channels[ChannelOf(first) + i].weight > 0.0f) {
            return true;
        }
    }
    return false;
}

// An axis without a curve has weight 0, so Blended hands back its current value.
Vector3 BlendedVector(const TargetBlend& blend, AnimatedProperty first, Vector3 current) {
    for (int axis = 0; axis < 3; ++axis) {
        current[axis] = Blended(blend.channels[ChannelOf(first) + axis], current[axis]);
    }
    return current;
}

// Blends the four components separately; the result is generally not of unit length, hence the
// normalising.
Quaternion BlendedRotation(const TargetBlend& blend, const Quaternion& current) {
    const auto channel = [&](int offset, float value) {
        return Blended(blend.channels[ChannelOf(AnimatedProperty::LocalRotationX) + offset], value);
    };
    return Quaternion(channel(0, current.x), channel(1, current.y), channel(2, current.z),
                      channel(3, current.w))
        .Normalized();
}

void Apply(const TargetBlend& blend) {
    Transform& target = *blend.target;
    if (AnyAnimated(blend, AnimatedProperty::LocalPositionX, 3)) {
        target.SetLocalPosition(
            BlendedVector(blend, AnimatedProperty::LocalPositionX, target.localPosition()));
    }
    if (AnyAnimated(blend, AnimatedProperty::LocalEulerAnglesX, 3)) {
        target.SetLocalEulerAngles(
            BlendedVector(blend, AnimatedProperty::LocalEulerAnglesX, target.localEulerAngles()));
    }
    // Comes after the Euler angles, so on a target keyed both ways this blend starts from their
    // result and, at full weight, replaces it.
    if (AnyAnimated(blend, AnimatedProperty::LocalRotationX, 4)) {
        target.SetLocalRotation(BlendedRotation(blend, target.localRotation()));
    }
    if (AnyAnimated(blend, AnimatedProperty::LocalScaleX, 3)) {
        target.SetLocalScale(BlendedVector(blend, AnimatedProperty::LocalScaleX, target.localScale()));
    }
    if (AnyAnimated(blend, AnimatedProperty::Alpha, 1)) {
        if (auto* faded = target.gameObject().GetComponent<AlphaTarget>()) {
            faded->SetAnimatedAlpha(
                Blended(blend.channels[ChannelOf(AnimatedProperty::Alpha)], faded->animatedAlpha()));
        }
    }
    // Last, so an object being switched on already has its new pose and opacity. A curve value of
    // 1 at weight 0.4 leaves an inactive object off; at weight 0.5 it turns on.
    if (AnyAnimated(blend, AnimatedProperty::Active, 1)) {
        GameObject& object = target.gameObject();
        const float current = object.activeSelf() ? 1.0f : 0.0f;
        object.SetActive(Blended(blend.channels[ChannelOf(AnimatedProperty::Active)], current) >= 0.5f);
    }
}

}  // namespace

void Animation::AddClip(std::shared_ptr<const AnimationClip> clip, std::string name) {
    if (clip == nullptr) {
        Log::Warning("Animation on '" + gameObject().name() + "': no clip to add as '" + name + "'");
        return;
    }
    auto state = std::make_unique<AnimationState>(name, std::move(clip));
    auto same = std::find_if(m_states.begin(), m_states.end(),
                             [&](const auto& existing) { return existing->name() == name; });
    // The new state takes the old one's slot, so indexes stay valid, but the old state is
    // destroyed with its progress: pointers to it must not be kept.
    if (same != m_states.end()) {
        *same = std::move(state);
        return;
    }
    m_states.push_back(std::move(state));
}

// Destroys the state even while it plays and moves later indexes down. The default clip stays set,
// but Play() then finds no state for it and returns false.
void Animation::RemoveClip(std::string_view name) {
    std::erase_if(m_states, [&](const auto& state) { return state->name() == name; });
}

std::shared_ptr<const AnimationClip> Animation::GetClip(std::string_view name) const {
    const AnimationState* state = FindState(name);
    return state != nullptr ? state->sharedClip() : nullptr;
}

void Animation::SetClip(std::shared_ptr<const AnimationClip> clip) {
    m_clip = std::move(clip);
    // A state already listed under this name is kept, and Play() looks the default clip up by
    // name. Setting a clip does not start it.
    if (m_clip != nullptr && FindState(m_clip->name()) == nullptr) {
        AddClip(m_clip, m_clip->name());
    }
}

bool Animation::Play() {
    if (m_clip == nullptr) {
        Log::Warning("Animation on '" + gameObject().name() + "': no default clip to play");
        return false;
    }
    return Play(m_clip->name());
}

bool Animation::Play(std::string_view name) {
    // Cleared before the look-up, so even a request for an unknown name cancels the pending
    // automatic start.
    m_autoPlayPending = false;
    AnimationState* target = FindStateOrWarn(name);
    if (target == nullptr) {
        return false;
    }
    for (const auto& state : m_states) {
        if (state.get() != target) {
            state->Stop();
        }
    }
    target->SetEnabled(true);
    target->SetWeight(1.0f);
    return true;
}

bool Animation::CrossFade(std::string_view name, float fadeLength) {
    if (fadeLength <= 0.0f) {
        return Play(name);
    }
    m_autoPlayPending = false;
    AnimationState* target = FindStateOrWarn(name);
    if (target == nullptr) {
        return false;
    }
    // Only a stopped state starts from weight 0. One that is still fading out keeps its present
    // weight, so fading back to it causes no jump.
    if (!target->enabled()) {
        target->SetWeight(0.0f);
        target->SetEnabled(true);
    }
    target->FadeTo(1.0f, fadeLength, false);
    for (const auto& state : m_states) {
        if (state.get() != target && state->enabled()) {
            state->FadeTo(0.0f, fadeLength, true);
        }
    }
    return true;
}

void Animation::Stop() {
    m_autoPlayPending = false;
    for (const auto& state : m_states) {
        state->Stop();
    }
}

void Animation::Stop(std::string_view name) {
    m_autoPlayPending = false;
    if (AnimationState* state = FindState(name)) {
        state->Stop();
    }
}

bool Animation::IsPlaying(std::string_view name) const {
    const AnimationState* state = FindState(name);
    return state != nullptr && state->enabled();
}

bool Animation::isPlaying() const {
    return std::any_of(m_states.begin(), m_states.end(), [](const auto& state) { return state->enabled(); });
}

AnimationState* Animation::operator[](std::string_view name) const {
    return FindState(name);
}

AnimationState* Animation::GetStateAt(int index) const {
    return index >= 0 && index < GetClipCount() ? m_states[static_cast<size_t>(index)].get() : nullptr;
}

std::vector<AnimationState*> Animation::states() const {
    std::vector<AnimationState*> all;
    for (const auto& state : m_states) {
        all.push_back(state.get());
    }
    return all;
}

void Animation::Step(float seconds) {
    std::vector<AnimationState::PassedEvent>& passed = m_passedEvents;  // reused: no allocation once warm
    passed.clear();
    for (const auto& state : m_states) {
        if (!state->enabled()) {
            continue;
        }
        state->AdvanceFade(seconds);
        // A finished fade can switch the state off, so it is checked again; such a state adds no
        // time, events or pose in this step.
        if (!state->enabled()) {
            continue;
        }
        state->AdvanceTime(seconds);
        state->CollectPassedEvents(passed);
    }
    // A Once state shows its last frame before it stops, so the object keeps it.
    Sample();
    StopStatesThatRanOut();
    // Sent when no loop over m_states is running any more, because a handler may add or remove
    // states.
    SendEvents(passed);
}

void Animation::Sample() {
    // Reused from frame to frame so sampling allocates nothing once warm; main
    // thread only, and applying a blend never samples again.
    static std::vector<TargetBlend> blends;
    blends.clear();
    for (const auto& state : m_states) {
        // States of zero weight add nothing to the pose, though Step still advances them and
        // collects their events.
        if (!state->enabled() || state->weight() <= 0.0f) {
            continue;
        }
        const float at = state->LocalTime();
        for (const AnimationClip::Curve& curve : state->clip().curves()) {
            Transform* target = ResolvePath(curve.path);
            if (target == nullptr) {
                continue;
            }
            // Values 0 at weight 0.75 and 8 at weight 0.25 add up to a sum of 2 and a weight of 1.
            ChannelBlend& channel = BlendFor(blends, *target).channels[ChannelOf(curve.property)];
            channel.weightedSum += state->weight() * curve.curve.Evaluate(at);
            channel.weight += state->weight();
        }
    }
    // Written only after all states are summed, so no state's result is mistaken for the current
    // value of another's blend.
    for (const TargetBlend& blend : blends) {
        Apply(blend);
    }
}

void Animation::OnEnable() {
    if (AnimationSystem* system = AnimationSystem::For(*this)) {
        system->Add(*this);
    }
    // Set on each enabling, so an object switched off and on again starts its default clip anew.
    m_autoPlayPending = true;
    PlayAutomaticallyIfPending();
}

void Animation::Start() {
    // A second chance when OnEnable found no default clip or playAutomatically off: the request is
    // still pending unless a play or stop call has cleared it.
    PlayAutomaticallyIfPending();
}

void Animation::OnDisable() {
    if (AnimationSystem* system = AnimationSystem::Current()) {
        system->Remove(*this);
    }
}

// Names are unique because AddClip replaces a state of the same name, so the first match is the
// only one.
AnimationState* Animation::FindState(std::string_view name) const {
    auto found = std::find_if(m_states.begin(), m_states.end(),
                              [&](const auto& state) { return state->name() == name; });
    return found != m_states.end() ? found->get() : nullptr;
}

AnimationState* Animation::FindStateOrWarn(std::string_view name) const {
    AnimationState* state = FindState(name);
    if (state == nullptr) {
        Log::Warning("Animation on '" + gameObject().name() + "': no clip named '" + std::string(name) + "'");
    }
    return state;
}

void Animation::PlayAutomaticallyIfPending() {
    if (m_autoPlayPending && playAutomatically && m_clip != nullptr) {
        Play(m_clip->name());
    }
}

void Animation::StopStatesThatRanOut() {
    for (const auto& state : m_states) {
        if (state->RanOut()) {
            state->Stop();
        }
    }
}

// In the order they were passed; the handlers may change this animation
// (play, remove clips), so the names were copied out first.
void Animation::SendEvents(std::vector<AnimationState::PassedEvent>& passed) {
    // Most steps pass one event or none; sorting those would still take a buffer.
    if (passed.size() > 1) {
        // Events arrive grouped by state. The stable sort merges them by distance and keeps the
        // states' order where distances are equal.
        std::stable_sort(passed.begin(), passed.end(),
                         [](const auto& a, const auto& b) { return a.distance < b.distance; });
    }
    GameObject& object = gameObject();
    for (const AnimationState::PassedEvent& event : passed) {
        // Goes by index and asks for the count each time, since a handler may add components; an
        // iterator could be left dangling.
        for (size_t i = 0; i < object.componentCount(); ++i) {
            Component& receiver = object.GetComponentAt(i);
            if (receiver.IsDestroyRequested()) {
                continue;
            }
            // Caught per receiver, so one that throws does not keep the event from the others.
            try {
                receiver.OnAnimationEvent(event.functionName);
            } catch (const std::exception& error) {
                Log::Error("Animation event '" + event.functionName + "' on '" + object.name() +
                           "' failed: " + error.what());
            }
        }
    }
}

// Follows a path one child name at a time: "Arm/Hand" finds "Arm" below this object, then "Hand"
// below that. An empty path means this object itself. Nothing is cached, so a child that appears
// later is found at the next sample.
Transform* Animation::ResolvePath(const std::string& path) {
    Transform* current = &transform();
    std::string_view rest = path;
    while (current != nullptr && !rest.empty()) {
        const size_t slash = rest.find('/');
        current = current->Find(rest.substr(0, slash));
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
    if (current == nullptr) {
        WarnMissingPathOnce(path);
    }
    return current;
}

// Sampling resolves each curve's path anew, so without this list a missing object would log a
// warning on every frame.
void Animation::WarnMissingPathOnce(const std::string& path) {
    if (std::find(m_reportedMissingPaths.begin(), m_reportedMissingPaths.end(), path) !=
        m_reportedMissingPaths.end()) {
        return;
    }
    m_reportedMissingPaths.push_back(path);
    Log::Warning("Animation on '" + gameObject().name() + "': no object at '" + path +
                 "'; its curves are skipped");
}

}  // namespace engine
