#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/SingletonBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

class CustomBoat;
class FloatingObject;
class PlayerWaterCollision;
class PlayerCollisionProxy;
class PlayerAnimationProxy;
class PlayerFX;
class PlayerAnimator;
class PlayerAudio;
class ContinueCheckpoint;

// The kayak: turns the two paddle inputs into forces on its rigid body in
// every physics step of a running race, builds the chosen boat under itself,
// and obeys the run's start, continue and end.
class Player : public engine::SingletonBehaviour<Player> {
public:
    enum class Direction { None = 0, Right = 1, Left = 2 };

    static constexpr float kAirTurnFactor = 0.7f;
    static constexpr float kSidewaysPush = 2.0f;
    static constexpr float kRollTorque = 2.0f;
    static constexpr float kSpinReversal = -0.3f;
    static constexpr float kCeilingPerSpeed = 0.35f;
    static constexpr float kMinAngularCeiling = 0.5f;
    static constexpr float kPrewarmFadeSeconds = 0.1f;
    static constexpr float kCheerFadeSeconds = 0.5f;

    void Start() override;
    void FixedUpdate() override;

    void SetPaddling(Direction dir, bool paddle);
    void OnStartGame();
    void OnContinue(const ContinueCheckpoint& checkpoint);
    void OnLevelEnd();
    void InstantiateBoat(CustomBoat& boat);

    bool IsPaddlingLeft() const { return m_paddlingLeft; }
    bool IsPaddlingRight() const { return m_paddlingRight; }
    float PaddleTimer() const { return m_paddleTimer; }
    const CustomBoat* Boat() const { return m_boat.Get(); }

    engine::Ref<engine::Rigidbody> RB;
    engine::Ref<FloatingObject> Floating;
    engine::Ref<PlayerWaterCollision> WaterCollision;
    engine::Ref<PlayerCollisionProxy> CollisionProxy;
    engine::Ref<PlayerAnimationProxy> AnimProxy;
    engine::Ref<PlayerFX> VFX;
    engine::Ref<PlayerAnimator> Animator;
    engine::Ref<PlayerAudio> Audio;

    // Set by the whirlpool while it holds the kayak: suspends the angular ceiling.
    bool Trapped = false;
    // The boat of the last built kayak; survives scene changes, cleared by the map.
    static inline engine::Ref<CustomBoat> TemporaryBoat;

    float m_minPaddleTime = 0.25f;
    float m_maxSpeed = 6.0f;  // per level scene

protected:
    void AwakeSingleton() override;

private:
    void Paddle();
    void FineTuneAngularVelocity();
    void TagHierarchy(engine::GameObject& object);
    engine::Sequence PaddleSequence();

    engine::Ref<CustomBoat> m_boat;
    engine::Ref<engine::GameObject> m_boatObject;
    engine::Ref<engine::Transform> m_rightMassPoint;
    engine::Ref<engine::Transform> m_leftMassPoint;
    bool m_paddlingLeft = false;
    bool m_paddlingRight = false;
    float m_paddleTimer = 0.0f;
    engine::SequenceHandle m_paddleSequence;
};
