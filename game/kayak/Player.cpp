/*
 * Drives the kayak from paddle presses. SetPaddling records the side and starts a sequence that
 * ends short taps; Paddle reads the side in each physics step of a running race, pushes the body
 * and tells the animator. They share m_paddleTimer: a press zeroes it, Paddle advances it, and the
 * release and the sequence compare it with the minimum stroke time. The body is kinematic from
 * waking until OnStartGame, and OnContinue makes it so again.
 */
#include "game/kayak/Player.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/kayak/FloatingObject.h"
#include "game/kayak/PlayerAnimationProxy.h"
#include "game/kayak/PlayerAnimator.h"
#include "game/kayak/PlayerAudio.h"
#include "game/kayak/PlayerCollisionProxy.h"
#include "game/kayak/PlayerFX.h"
#include "game/kayak/PlayerWaterCollision.h"
#include "game/progress/ContinueCheckpoint.h"
#include "game/progress/RaceState.h"
#include "game/save/GameSave.h"
#include "game/shop/BoatLibrary.h"

using engine::Vector3;

void Player::AwakeSingleton() {
    RB = GetComponent<engine::Rigidbody>();
    if (!RB) {
        engine::Log::Error("The kayak '" + name() + "' has no rigid body; it cannot move");
    } else {
        RB->SetKinematic(true);
    }
    // Fetched before the boat is built, because InstantiateBoat hands it the boat's bow and stern
    // points.
    Floating = GetComponent<FloatingObject>();

    // A boat remembered from an earlier build goes before the library's current one.
    CustomBoat* boat = TemporaryBoat ? TemporaryBoat.Get() : nullptr;
    if (boat == nullptr && BoatLibrary::Instance() != nullptr) {
        boat = BoatLibrary::Instance()->GetCurrentBoat();
    }
    if (boat != nullptr) {
        InstantiateBoat(*boat);
    } else {
        engine::Log::Error("No boat to build for the kayak '" + name() + "'");
    }

    WaterCollision = GetComponent<PlayerWaterCollision>();
    CollisionProxy = GetComponent<PlayerCollisionProxy>();
    // The paddler and the effects are still inactive when the kayak wakes.
    AnimProxy = GetComponentInChildren<PlayerAnimationProxy>(true);
    VFX = GetComponentInChildren<PlayerFX>(true);
    if (VFX) {
        VFX->Initialize();
    }
    Animator = GetComponent<PlayerAnimator>();
    if (Animator) {
        Animator->Prewarm();
    }
    Audio = GetComponent<PlayerAudio>();
    if (Audio) {
        Audio->Initialize();
    }
}

void Player::Start() {
    if (RB && m_boat) {
        RB->SetMaxAngularVelocity(m_boat->MaxAngularVel);
    }
    TagHierarchy(gameObject());
}

// Stops at an inactive object, so that object and everything below it keep their tags.
void Player::TagHierarchy(engine::GameObject& object) {
    if (!object.activeInHierarchy()) {
        return;
    }
    object.SetTag("Player");
    for (engine::Transform* child : object.transform().children()) {
        TagHierarchy(child->gameObject());
    }
}

void Player::FixedUpdate() {
    Paddle();
    FineTuneAngularVelocity();
}

void Player::Paddle() {
    const RaceState* run = RaceState::Current();
    if (run == nullptr || run->CurrentState() != RaceState::State::Running || !RB || !m_boat) {
        return;
    }
    const bool inWater = Floating && Floating->IsTouchingWater();
    const float a = m_boat->PaddlingAcc;
    const float r = m_boat->PaddlingRotAcc * (inWater ? 1.0f : kAirTurnFactor);
    const Vector3 v = RB->velocity();
    // Vertical speed is left out, so a fall does not count towards the limit: x 3 and z 4 give 5,
    // under the default 6. Above the limit the forward and turning pushes stop, but the sideways
    // push and the roll go on.
    const bool belowMaxSpeed = std::hypot(v.x, v.z) <= m_maxSpeed;
    const engine::Transform& self = transform();
    const bool inverted = GameSave::IsPaddlingInverted();

    Direction animation = Direction::None;
    if (m_paddlingLeft || m_paddlingRight) {
        // Steering left pushes on the right side, and the other way round.
        const float side = m_paddlingLeft ? -1.0f : 1.0f;
        const engine::Ref<engine::Transform>& pushPoint = m_paddlingLeft ? m_rightMassPoint : m_leftMassPoint;
        if (belowMaxSpeed) {
            RB->AddForce(self.forward() * a);
            if (pushPoint) {
                RB->AddForceAtPosition(pushPoint->forward() * r, pushPoint->position());
            }
        }
        // Steering left makes side -1: a push of -2 along the right axis and, in water, a torque
        // of +2 about the forward axis.
        RB->AddForce(self.right() * (kSidewaysPush * side));
        if (inWater) {
            RB->AddTorque(self.forward() * (-kRollTorque * side));
        }
        // Normally steering left shows the right stroke, matching the side that pushes. Inversion
        // swaps only the animation here; the forces stay the same.
        const bool animateRight = m_paddlingLeft != inverted;
        animation = animateRight ? Direction::Right : Direction::Left;
    }
    if (Animator) {
        // Also called with None, so the animator learns when a stroke is over.
        Animator->Paddle(animation);
    }
    // Not reached after the early return above, so stroke time stands still while no race is
    // running.
    m_paddleTimer += engine::Time::deltaTime();
}

// Allows more spin the faster the kayak moves: speed 4 gives a ceiling of 4 * 0.35 = 1.4, and
// below about 1.43 it stays at 0.5. The boat's MaxAngularVel must be at least 0.5, since
// std::clamp needs its bounds in order.
void Player::FineTuneAngularVelocity() {
    if (Trapped || !RB || !m_boat) {
        return;
    }
    const float speed = RB->velocity().Magnitude();
    RB->SetMaxAngularVelocity(
        std::clamp(speed * kCeilingPerSpeed, kMinAngularCeiling, m_boat->MaxAngularVel));
}

void Player::SetPaddling(Direction dir, bool paddle) {
    if (!paddle) {
        // A release this early is dropped and left to PaddleSequence: with a minimum of 0.25 s,
        // letting go at 0.1 s strokes on until the timer gets there.
        if (m_paddleTimer <= m_minPaddleTime) {
            return;
        }
        if (dir == Direction::Right) {
            m_paddlingRight = false;
        } else if (dir == Direction::Left) {
            m_paddlingLeft = false;
        }
        return;
    }
    if (RB) {
        // Every press, on either side, turns the present spin round and keeps 30% of it: 2 rad/s
        // becomes -0.6.
        RB->SetAngularVelocity(RB->angularVelocity() * kSpinReversal);
    }
    m_paddleTimer = 0.0f;
    // The latest press wins: a stroke on the other side ends here.
    m_paddlingRight = dir == Direction::Right;
    m_paddlingLeft = dir == Direction::Left;
    // Stops the last press's sequence, so only one watches the timer just zeroed.
    StopSequence(m_paddleSequence);
    m_paddleSequence = StartSequence(PaddleSequence());
}

// A tap shorter than the minimum still strokes for the minimum time; a held
// press keeps the stroke until its release reaches SetPaddling.
engine::Sequence Player::PaddleSequence() {
    while (m_paddleTimer < m_minPaddleTime) {
        co_await engine::NextFrame();
    }
    using engine::Input;
    using engine::KeyCode;
    // Any held pointer or arrow key counts, whichever side it steers to.
    if (Input::IsPointerHeld() || Input::GetKey(KeyCode::LeftArrow) || Input::GetKey(KeyCode::RightArrow)) {
        co_return;
    }
    m_paddlingLeft = false;
    m_paddlingRight = false;
}

void Player::OnStartGame() {
    if (RB) {
        RB->SetKinematic(false);
    }
}

void Player::OnContinue(const ContinueCheckpoint& checkpoint) {
    // Checked before anything changes, so without a node the kayak keeps its place and motion.
    if (!checkpoint.CheckpointNode) {
        engine::Log::Error("Checkpoint '" + checkpoint.name() + "' has no node to continue from");
        return;
    }
    transform().SetPositionAndRotation(checkpoint.CheckpointNode->position(),
                                       checkpoint.CheckpointNode->rotation());
    if (RB) {
        // Held still at the checkpoint: nothing of the crash carries over.
        RB->SetVelocity(Vector3::zero);
        RB->SetAngularVelocity(Vector3::zero);
        RB->SetKinematic(true);
    }
}

void Player::OnLevelEnd() {
    if (Animator) {
        Animator->Cheer();
    }
}

void Player::InstantiateBoat(CustomBoat& boat) {
    // Remembers the boat passed in, not the copy made below, which goes away with this kayak.
    TemporaryBoat = boat;
    if (m_boatObject) {
        Destroy(*m_boatObject);
    }
    engine::Transform& self = transform();
    engine::GameObject& copy = Instantiate(boat.gameObject(), self.position(), self.rotation(), &self);
    copy.transform().SetLocalPosition(Vector3::zero);
    m_boatObject = copy;
    m_boat = copy.GetComponent<CustomBoat>();
    if (!m_boat) {
        engine::Log::Error("The boat model '" + copy.name() + "' has no boat component");
        return;
    }
    // These points belong to the new copy and have to be taken again at each rebuild, as the old
    // ones go with the destroyed boat.
    m_rightMassPoint = m_boat->RightMassPoint;
    m_leftMassPoint = m_boat->LeftMassPoint;
    if (Floating) {
        Floating->m_backMassPoint = m_boat->BackMassPoint;
        Floating->m_frontMassPoint = m_boat->FrontMassPoint;
    }
}
