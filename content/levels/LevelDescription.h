#pragma once

#include <string>
#include <vector>

#include "content/levels/RiverBuilder.h"
#include "engine/math/Vector3.h"

// A level as its file describes it: plain values, no scene objects. Angles are
// degrees about the world vertical axis, 0 looking down the river (+z);
// distances are metres, times seconds. Tuning values left out of a file keep
// the defaults below, which are those of the game's components.
namespace content {

// The shapes of the props a level can place; the builder models them.
enum class PropShape { Log, Box, Rock };

// A position with a heading, for everything that faces a direction.
struct Placement {
    engine::Vector3 position;
    float rotationY = 0.0f;
};

// One of the camera's three parameter sets (start, race, finish).
struct CameraParameters {
    engine::Vector3 offset;
    engine::Vector3 followSpeed;
    engine::Vector3 lookAtOffset;
};

struct LevelCamera {
    CameraParameters prewarm;
    CameraParameters running;
    CameraParameters levelEnd;
};

// Which camera value a camera trigger changes, in the camera trigger's order.
enum class CameraValue { Offset = 0, FollowSpeed = 1, LookAtOffset = 2 };

struct CameraTrigger {
    Placement placement;
    engine::Vector3 size{10.0f, 4.0f, 2.0f};  // trigger box
    CameraValue type = CameraValue::Offset;
    engine::Vector3 values;
};

struct Checkpoint {
    Placement placement;
};

struct FinishLine {
    Placement placement;
    float width = 10.0f;
};

struct KayakStart {
    Placement placement;
    float maxSpeed = 6.0f;  // metres per second
};

struct Geyser {
    engine::Vector3 position;
    float delayBeforePreBurst = 0.0f;
    float delayBeforeBurst = 0.0f;
    float delayAfterBurst = 0.0f;
    float blowForce = 0.0f;
    float blowTime = 1.0f;  // above 0
    float areaOfEffect = 3.0f;
    float slowDownMultiplier = 0.0f;  // 0..1
};

struct WhirlpoolSpot {
    engine::Vector3 position;
    float radius = 4.0f;  // of the trigger volume
    float attractionForce = 3.0f;
    float torque = 2.0f;
    float maxAngularVelocity = 10.0f;  // radians per second
};

// Fast water: pushes every floating object inside its box along the box's heading.
struct FastWater {
    Placement placement;
    engine::Vector3 size{8.0f, 2.0f, 12.0f};
    float speed = 0.0f;
};

// Shoots the kayak forward along the pad's heading and turns it to that heading.
struct BoostPad {
    Placement placement;
    engine::Vector3 size{3.0f, 2.0f, 3.0f};
    float force = 10.0f;
    float time = 0.5f;  // above 0
    float rotationHelper = 1.0f;
};

struct Explosive {
    Placement placement;
    engine::Vector3 size{1.5f, 1.5f, 1.5f};
    engine::Vector3 originOffset;  // the point pushed away from, relative to the position
    float explosionForce = 0.0f;
    float minIntervalBetweenExplosions = 1.0f;
};

enum class MoveType { Once = 0, Loop = 1, PingPong = 2 };

struct MoverWaypoint {
    engine::Vector3 position;
    float delay = 0.0f;
    float moveTime = 1.0f;  // of the leg that ends here; above 0
};

// A prop carried along waypoints; it starts at the first one.
struct WaypointMover {
    PropShape prop = PropShape::Log;
    MoveType type = MoveType::Once;
    float rotationSpeed = 1.0f;
    std::vector<MoverWaypoint> waypoints;  // at least two
};

enum class HoldRequirement {
    StoppedUntilDistance = 0,
    StoppedUntilCollision = 1,
    KinematicUntilCollision = 2,
    KinematicUntilDistance = 3,
};

// A prop held in place until the kayak comes near or something hits it.
struct HeldObstacle {
    Placement placement;
    PropShape prop = PropShape::Log;
    HoldRequirement requirement = HoldRequirement::StoppedUntilDistance;
};

// A creature that stares at the kayak and grabs it when it comes close, or
// when the kayak enters its grab area.
struct GrabbingCreature {
    Placement placement;
    float springForce = 150.0f;
    float springDamper = 3.0f;
    float attractionForce = 100.0f;
    float grabTime = 2.0f;  // above 0
    float grabDistance = 3.0f;
    float distanceToLookAtPlayer = 10.0f;
    float grabEndPushForce = 100.0f;
    bool hasArea = false;
    engine::Vector3 areaOffset;  // relative to the creature
    engine::Vector3 areaSize{4.0f, 3.0f, 4.0f};
};

enum class AnimalAnimation { Idle = 0, Sleep = 1, Eat = 2, Walk = 3, Swim = 4 };

struct AnimalSpot {
    Placement placement;
    AnimalAnimation animation = AnimalAnimation::Idle;
};

struct FloatingProp {
    Placement placement;
    PropShape shape = PropShape::Log;
};

// A bar of rock and gravel standing in the river, splitting it into two
// lines; solid, so the kayak goes round it. Its size is across, up from the
// water and along its heading.
struct Island {
    Placement placement;
    engine::Vector3 size{4.0f, 1.5f, 12.0f};
};

struct Coin {
    engine::Vector3 position;
};

// Five of its members, chosen anew on every visit, are shown.
struct CoinGroup {
    std::vector<engine::Vector3> members;  // at least five
};

// A helmet, a paddle or both, found by tapping them; names from the customisation catalogue.
struct HiddenPrize {
    engine::Vector3 position;
    std::string helmet;
    std::string paddle;
};

struct LevelDescription {
    int index = 0;              // 1 for the first level, counting up; 0 for the tutorial
    std::string leaderboardId;  // "Level_" + index unless the file names one
    float starLimit1 = 0.0f;    // the most generous
    float starLimit2 = 0.0f;
    float starLimit3 = 0.0f;  // the strictest
    LevelThemeType theme = LevelThemeType::Jungle;
    float skyHeightOffset = 0.0f;

    std::vector<RiverPoint> centreLine;  // at least two
    // The line the autopilot follows where the best one is not the river's
    // middle (round islands); empty for the centre line, else at least two.
    std::vector<engine::Vector3> racingLine;
    LevelCamera camera;
    std::vector<CameraTrigger> cameraTriggers;
    std::vector<Checkpoint> checkpoints;
    FinishLine finish;
    KayakStart kayak;

    std::vector<Geyser> geysers;
    std::vector<WhirlpoolSpot> whirlpools;
    std::vector<FastWater> fastWater;
    std::vector<BoostPad> boostPads;
    std::vector<Explosive> explosives;
    std::vector<WaypointMover> movers;
    std::vector<HeldObstacle> heldObstacles;
    std::vector<GrabbingCreature> grabbers;
    std::vector<AnimalSpot> animals;
    std::vector<FloatingProp> props;
    std::vector<Island> islands;
    std::vector<Coin> coins;
    std::vector<CoinGroup> coinGroups;
    std::vector<HiddenPrize> prizes;
};

}  // namespace content
