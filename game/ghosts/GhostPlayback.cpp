/*
 * Replays one recorded run as a moving ghost. Initialize keeps the recording, then dresses the
 * paddler and builds the boat before it looks for the paddle and removes the colliders, because
 * those two searches cover the children present at that moment. Once StartPlayback has been
 * called, LateUpdate hands the race timer to FollowRaceClock, which poses the ghost between two
 * frames or, from the last frame's time on, stops the replay and starts EndSequence.
 */
#include "game/ghosts/GhostPlayback.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "game/ghosts/GhostEndTransform.h"
#include "game/ghosts/GhostFX.h"
#include "game/ghosts/GhostPaddle.h"
#include "game/progress/RaceState.h"
#include "game/shop/BoatLibrary.h"
#include "game/shop/CharacterCustomization.h"
#include "game/shop/CustomizationLibrary.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

// A name the catalogue does not know (a ghost from another version of the
// game) gets the first item, so the ghost still races, fully dressed.
template <class Item>
const Item* KnownOrFirst(const Item* found, const std::vector<engine::Ref<Item>>& items) {
    if (found != nullptr) {
        return found;
    }
    // Null comes back only for an unknown name and an empty list, so the callers check before they
    // use the item.
    return items.empty() ? nullptr : items.front().Get();
}

}  // namespace

GhostPlayback::FrameBracket GhostPlayback::FindBracket(const std::vector<GhostData::Frame>& frames,
                                                       float raceTime) {
    // Finds the first frame strictly later than raceTime. With frames at 0.12, 0.24 and 0.36, a
    // time of 0.24 gives 0.36 as next and 0.24 as prev.
    const auto after =
        std::upper_bound(frames.begin(), frames.end(), raceTime,
                         [](float time, const GhostData::Frame& frame) { return time < frame.Time; });
    const GhostData::Frame* next = after == frames.end() ? &frames.back() : &*after;
    // There is nothing to step back to from the first frame, so a time of 0.05 before a first
    // frame at 0.12 gets that frame twice.
    const GhostData::Frame* prev = after == frames.begin() ? next : &*(after - 1);
    return {prev, next};
}

void GhostPlayback::Initialize(const RaceGhost& ghost) {
    const GhostData& data = ghost.Ghost;
    m_nick = ghost.Nick;
    m_kind = ghost.Kind;
    m_ghostFX = GetComponent<GhostFX>();
    if (m_ghostFX) {
        m_ghostFX->Initialize(ghost.Nick);
    }
    m_ghostEndTransform = FindObjectOfType<GhostEndTransform>();
    if (!m_ghostEndTransform) {
        engine::Log::Warning("No ghost parking marker in this level; a finished ghost stays where it ends");
    }
    // A copy is needed because the initializer passes in elements of a temporary list that is gone
    // after its loop.
    m_ghostData = data;
    DressPaddler(data);
    BuildBoat(data);
    // Searched after dressing and boat building, so a paddle marker brought in by either is found
    // too. The rest rotation is read here, before the first replayed frame overwrites it.
    m_ghostPaddle = GetComponentInChildren<GhostPaddle>(true);
    if (m_ghostPaddle) {
        m_paddleRestRotation = m_ghostPaddle->transform().localRotation();
    }
    // Runs last so that the colliders of the boat just built are removed as well.
    DestroyColliders();
}

void GhostPlayback::DressPaddler(const GhostData& data) {
    CharacterCustomization* outfit = GetComponentInChildren<CharacterCustomization>(true);
    const CustomizationLibrary* library = CustomizationLibrary::Instance();
    if (outfit == nullptr || library == nullptr) {
        engine::Log::Error("The ghost '" + name() + "' cannot be dressed: no paddler outfit or no catalogue");
        return;
    }
    if (const CustomHelmet* helmet =
            KnownOrFirst<CustomHelmet>(library->GetHelmetWithString(data.Helmet), library->Helmets)) {
        outfit->SetHelmet(*helmet);
    }
    if (const CustomPaddle* paddle =
            KnownOrFirst<CustomPaddle>(library->GetPaddleWithString(data.Paddle), library->Paddles)) {
        outfit->SetPaddle(*paddle);
    }
}

void GhostPlayback::BuildBoat(const GhostData& data) {
    const BoatLibrary* library = BoatLibrary::Instance();
    if (library == nullptr) {
        engine::Log::Error("No boat catalogue; the ghost '" + name() + "' races without a boat");
        return;
    }
    const CustomBoat* boat = KnownOrFirst<CustomBoat>(library->GetBoatWithString(data.Boat), library->Boats);
    if (boat == nullptr) {
        return;
    }
    engine::Transform& self = transform();
    // Made a child of the ghost, so moving the ghost's own transform carries the boat along.
    engine::GameObject& copy = Instantiate(boat->gameObject(), self.position(), self.rotation(), &self);
    copy.transform().SetLocalPosition(Vector3::zero);
}

// Taken out of the physics world at once as well: a destroy waits for the
// end of the frame, and the ghost must never touch the kayak.
void GhostPlayback::DestroyColliders() {
    for (engine::Collider* collider : GetComponentsInChildren<engine::Collider>(true)) {
        collider->SetEnabled(false);
        Destroy(*collider);
    }
}

void GhostPlayback::LateUpdate() {
    const RaceState* run = RaceState::Current();
    // The empty check protects the back() call in FollowRaceClock and the precondition of
    // FindBracket.
    if (!m_playing || m_ghostData.Frames.empty() || run == nullptr) {
        return;
    }
    FollowRaceClock(run->Timer());
}

void GhostPlayback::FollowRaceClock(float raceTime) {
    if (raceTime >= m_ghostData.Frames.back().Time) {
        // Cleared first, so that later LateUpdate calls neither start a second sequence nor pull
        // the gliding ghost back onto its recording.
        m_playing = false;
        StartSequence(EndSequence());
        return;
    }
    const FrameBracket around = FindBracket(m_ghostData.Frames, raceTime);
    const GhostData::Frame& prev = *around.prev;
    const GhostData::Frame& next = *around.next;
    // The share of the way from prev to next: for frames at 1.20 and 1.32 and a clock at 1.23, f
    // is 0.03 / 0.12 = 0.25.
    const float f = engine::Mathf::InverseLerp(prev.Time, next.Time, raceTime);
    transform().SetPositionAndRotation(Vector3::Lerp(prev.Position, next.Position, f),
                                       Quaternion::Lerp(prev.BoatRotation, next.BoatRotation, f));
    if (m_ghostPaddle) {
        // The recorder samples the paddle's world rotation, so it is set as a world rotation here,
        // and only after the ghost itself has turned, since turning a parent turns its children
        // too.
        m_ghostPaddle->transform().SetRotation(Quaternion::Lerp(prev.PaddleRotation, next.PaddleRotation, f));
    }
}

// The replayed paddle angle would otherwise stay in the hands as the arms
// go up to cheer.
void GhostPlayback::ReturnPaddleToHands() {
    if (m_ghostPaddle) {
        m_ghostPaddle->transform().SetLocalRotation(m_paddleRestRotation);
    }
}

// Each frame blends from where the ghost already is, so it closes on the
// marker quickly at first and then settles.
engine::Sequence GhostPlayback::EndSequence() {
    if (m_ghostFX) {
        m_ghostFX->OnLevelEnd();
    }
    ReturnPaddleToHands();
    float tween = 0.0f;
    // The marker is tested on every pass, so the glide is skipped in a level without one and ends
    // if it disappears.
    while (tween < 1.0f && m_ghostEndTransform) {
        engine::Transform& self = transform();
        const engine::Transform& spot = m_ghostEndTransform->transform();
        // tween is the share of the remaining way covered in this frame, not of the whole path. It
        // is 0 on the first pass, which moves nothing; after 1.2 of the 12 seconds it is about
        // 0.1, so a frame then covers a tenth of what is left.
        self.SetPositionAndRotation(Vector3::Lerp(self.position(), spot.position(), tween),
                                    Quaternion::Lerp(self.rotation(), spot.rotation(), tween));
        tween += engine::Time::deltaTime() / kParkingSeconds;
        co_await engine::NextFrame();
    }
}
