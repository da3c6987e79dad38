/*
 * Turns the plain values of a LevelDescription into the scene objects of a run. Build fixes the
 * order; the helpers walk the description's lists, make an object for each entry and copy its
 * tuning onto the game's components. Things with a heading mostly go through PlaceObject, while
 * those with only a position are created and moved directly. Several enums cross from the
 * description to the components by number, so their values must stay in step. No state is kept
 * here between calls: what is built lives on in the scene.
 */
#include "content/levels/LevelBuilder.h"

#include "content/audio/SceneAudio.h"
#include "content/kayak/KayakPrefab.h"
#include "content/levels/CollectibleBuilder.h"
#include "content/levels/CreatureBuilder.h"
#include "content/levels/GhostSetup.h"
#include "content/levels/IslandBuilder.h"
#include "content/levels/PlacedObjects.h"
#include "content/levels/RiverBuilder.h"
#include "content/models/PropModels.h"
#include "content/ui/IngameUi.h"
#include "content/visuals/BoostPadLook.h"
#include "content/visuals/LevelEffects.h"
#include "content/visuals/Paint.h"
#include "content/visuals/SkyDome.h"
#include "content/visuals/SunAndSky.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Cloth.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "game/environment/MobileColorGrading.h"
#include "game/environment/WaterMarker.h"
#include "game/flow/CheckpointManager.h"
#include "game/flow/GameManager.h"
#include "game/kayak/FloatingObject.h"
#include "game/kayak/IngameCamera.h"
#include "game/kayak/LevelCameraParameters.h"
#include "game/kayak/Player.h"
#include "game/kayak/River.h"
#include "game/kayak/Trigger_CameraView.h"
#include "game/level_objects/FinishFlag.h"
#include "game/level_objects/Geysir.h"
#include "game/level_objects/KinematicUntil.h"
#include "game/level_objects/MoveThroughWaypoints.h"
#include "game/level_objects/Trigger_Explosion.h"
#include "game/level_objects/Trigger_LevelFinish.h"
#include "game/level_objects/Trigger_SpeedBoost.h"
#include "game/level_objects/Trigger_SpeedBoostForward.h"
#include "game/level_objects/Whirlpool.h"
#include "game/level_objects/WorldRaycaster.h"
#include "game/progress/ContinueCheckpoint.h"
#include "game/scenes/LevelRandom.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Quaternion;

// Shared by geysers, whirlpools and explosives, so that what harms the kayak reads alike.
constexpr engine::Color kHazardColor{0.85f, 0.35f, 0.15f, 1.0f};
constexpr engine::Color kPropColor{0.50f, 0.34f, 0.18f, 1.0f};
constexpr engine::Color kFinishColor{0.95f, 0.95f, 0.95f, 1.0f};

// The values are matched by position, and all three are vectors: swapping two of them would still
// compile, yet give the camera a wrong framing.
IngameCamera::Parameters CameraSet(const CameraParameters& p) {
    return {p.offset, p.followSpeed, p.lookAtOffset};
}

// The three parameter sets sit on an object of their own beside the camera, and each camera
// trigger becomes a separate volume in the scene.
void BuildCamera(const LevelDescription& level, const LandscapeLook& look) {
    auto& framings = GameObject::Create("CameraParameters").AddComponent<LevelCameraParameters>();
    framings.PrewarmParams = CameraSet(level.camera.prewarm);
    framings.RunningParams = CameraSet(level.camera.running);
    framings.LevelEndParams = CameraSet(level.camera.levelEnd);
    GameObject& camera = GameObject::Create("Main Camera");
    // Starts the camera where the prewarm framing puts it. The offset is added along the world
    // axes and not turned by the start's heading: a kayak at (0, 0, 10) with the offset (0, 3, -6)
    // gives (0, 3, 4).
    camera.transform().SetPosition(level.kayak.placement.position + level.camera.prewarm.offset);
    camera.AddComponent<engine::Camera>().backgroundColor = look.sky;
    camera.AddComponent<IngameCamera>();
    camera.AddComponent<MobileColorGrading>();
    camera.AddComponent<WorldRaycaster>();
    for (const CameraTrigger& trigger : level.cameraTriggers) {
        GameObject& volume = PlaceObject("CameraView", trigger.placement);
        AddTriggerBox(volume, trigger.size);
        auto& view = volume.AddComponent<Trigger_CameraView>();
        // Cast by number: Offset is 0, FollowSpeed 1 and LookAtOffset 2, and the trigger's own
        // enum has to count the same way.
        view.m_type = static_cast<Trigger_CameraView::Type>(trigger.type);
        view.m_values = trigger.values;
    }
}

// The kayak's prefab must be registered before a level is built. Without it this returns quietly,
// and the rest of the level is still built, with no kayak in it.
void BuildKayak(const LevelDescription& level) {
    const engine::Prefab* kayak = engine::Engine::Get().prefabs().Find(kKayakPrefabName);
    if (kayak == nullptr) {
        return;
    }
    const Placement& start = level.kayak.placement;
    GameObject& object =
        engine::Object::Instantiate(*kayak, start.position, Quaternion::Euler(0.0f, start.rotationY, 0.0f));
    // The level's speed replaces the one the prefab came with, so it has to be set after the copy
    // is made.
    if (Player* player = object.GetComponent<Player>()) {
        player->m_maxSpeed = level.kayak.maxSpeed;
    }
}

// The manager is created even for a level without checkpoints. The spots become its children in
// the order of the description's list.
void BuildCheckpoints(const LevelDescription& level) {
    GameObject& manager = GameObject::Create("Checkpoints");
    manager.AddComponent<CheckpointManager>();
    for (const Checkpoint& checkpoint : level.checkpoints) {
        GameObject& spot = GameObject::Create("Checkpoint", manager.transform());
        spot.transform().SetPositionAndRotation(
            checkpoint.placement.position, Quaternion::Euler(0.0f, checkpoint.placement.rotationY, 0.0f));
        // The node is the spot's own transform, so it carries the position and heading set just
        // above.
        spot.AddComponent<ContinueCheckpoint>().CheckpointNode = spot.transform();
    }
}

}  // namespace

// Posts and flag are children with local positions, so the whole finish turns with the line's
// heading and only the parent has to be placed.
void LevelBuilder::BuildFinish(const FinishLine& line) {
    GameObject& finish = PlaceObject("Finish", line.placement);
    AddTriggerBox(finish, {line.width, 6.0f, 1.0f});
    finish.AddComponent<Trigger_LevelFinish>();
    for (float side : {-0.5f, 0.5f}) {
        GameObject& post = GameObject::Create("FinishPost", finish.transform());
        post.transform().SetLocalPosition({side * line.width, 1.0f, 0.0f});
        Paint(post, engine::MeshBuilder::Cylinder(0.15f, 2.0f), kFinishColor);
    }
    // The flag that waves at the finish, on the left bank.
    GameObject& flag = GameObject::Create("FinishFlag", finish.transform());
    flag.transform().SetLocalPosition({-0.5f * line.width - 1.0f, 0.0f, 0.0f});
    BuildPropModel(flag, PropModel::FinishFlagPole);
    GameObject& cloth = GameObject::Create("Cloth", flag.transform());
    cloth.transform().SetLocalPosition({0.0f, 3.0f, 0.0f});
    cloth.AddComponent<engine::Cloth>();
    flag.AddComponent<FinishFlag>();
}

namespace {

// Geysers and whirlpools are described by a position alone; only explosives have a heading. A
// geyser gets no collider here, just the radius of its effect, while the other two work through
// trigger volumes.
void BuildHazards(const LevelDescription& level) {
    for (const Geyser& placed : level.geysers) {
        GameObject& vent = GameObject::Create("Geysir");
        vent.transform().SetPosition(placed.position);
        // The vent and the whirlpool's ring lie on the water: they ride its
        // waves, so that a crest near the kayak never hides them.
        Paint(vent, engine::MeshBuilder::Cylinder(0.6f, 0.2f), kHazardColor);
        vent.AddComponent<WaterMarker>();
        auto& geyser = vent.AddComponent<Geysir>();
        // Filled by position, in the order in which the waits happen: before the pre-burst, before
        // the burst, after it.
        geyser.m_sequence = {placed.delayBeforePreBurst, placed.delayBeforeBurst, placed.delayAfterBurst};
        geyser.m_blowForce = placed.blowForce;
        geyser.m_blowTime = placed.blowTime;
        geyser.m_areaOfEffect = placed.areaOfEffect;
        geyser.m_slowDownMultiplier = placed.slowDownMultiplier;
    }
    for (const WhirlpoolSpot& placed : level.whirlpools) {
        GameObject& pool = GameObject::Create("Whirlpool");
        pool.transform().SetPosition(placed.position);
        auto& volume = pool.AddComponent<engine::SphereCollider>();
        volume.SetTrigger(true);
        volume.SetRadius(placed.radius);
        // The ring is drawn smaller than the trigger: at the default radius of 4 it measures 2.8,
        // so the volume begins 1.2 metres outside what the player sees.
        Paint(pool, engine::MeshBuilder::Torus(placed.radius * 0.7f, 0.15f), kHazardColor);
        pool.AddComponent<WaterMarker>();
        auto& whirl = pool.AddComponent<Whirlpool>();
        whirl.m_attractionForce = placed.attractionForce;
        whirl.m_torque = placed.torque;
        whirl.m_maxAngularVelocity = placed.maxAngularVelocity;
    }
    for (const Explosive& placed : level.explosives) {
        GameObject& barrel = PlaceObject("Explosive", placed.placement);
        AddTriggerBox(barrel, placed.size);
        // Takes 0.4 of the box's width as radius: the default 1.5 gives 0.6, a barrel 1.2 metres
        // across that stays within the width of its trigger.
        Paint(barrel, engine::MeshBuilder::Cylinder(placed.size.x * 0.4f, placed.size.y), kHazardColor);
        // The origin is a child of the barrel, so its offset turns with the barrel's heading, and
        // the explosion refers to this transform instead of a fixed point.
        GameObject& origin = GameObject::Create("ExplosionOrigin", barrel.transform());
        origin.transform().SetLocalPosition(placed.originOffset);
        auto& explosion = barrel.AddComponent<Trigger_Explosion>();
        explosion.m_explosionOrigin = origin.transform();
        explosion.m_explosionForce = placed.explosionForce;
        explosion.m_minIntervalBetweenExplosions = placed.minIntervalBetweenExplosions;
    }
}

void BuildBoosts(const LevelDescription& level) {
    for (const FastWater& placed : level.fastWater) {
        GameObject& stream = PlaceObject("FastWater", placed.placement);
        AddTriggerBox(stream, placed.size);
        auto& push = stream.AddComponent<Trigger_SpeedBoost>();
        push.m_speed = placed.speed;
        // The stream's own transform gives the direction, so the heading in its placement decides
        // which way the water pushes.
        push.m_direction = stream.transform();
    }
    for (const BoostPad& placed : level.boostPads) {
        GameObject& pad = PlaceObject("BoostPad", placed.placement);
        AddTriggerBox(pad, placed.size);
        BuildBoostPadLook(pad, placed.size);
        auto& boost = pad.AddComponent<Trigger_SpeedBoostForward>();
        boost.m_force = placed.force;
        boost.m_time = placed.time;
        boost.m_rotationHelper = placed.rotationHelper;
    }
}

// The log is returned after the switch, so a value outside the enum still yields a mesh. Its long
// side, 1.6 metres, lies along z and therefore along the prop's heading.
engine::Mesh PropMesh(PropShape shape) {
    switch (shape) {
        case PropShape::Box:
            return engine::MeshBuilder::Box({0.8f, 0.8f, 0.8f});
        case PropShape::Rock:
            return engine::MeshBuilder::Sphere(0.6f, 10, 6);
        case PropShape::Log:
            break;
    }
    return engine::MeshBuilder::Box({0.4f, 0.4f, 1.6f});
}

// A solid prop with its body: floating props float, moved ones are carried.
GameObject& SolidProp(const char* name, const Placement& at, PropShape shape, bool kinematic) {
    GameObject& prop = PlaceObject(name, at);
    engine::Mesh mesh = PropMesh(shape);
    // Measured before the mesh is moved into Paint below, as there would be nothing dependable to
    // measure afterwards. The collider is a box for every shape, the rock included.
    prop.AddComponent<engine::BoxCollider>().SetSize(mesh.CalculateBounds().size());
    prop.AddComponent<engine::Rigidbody>().SetKinematic(kinematic);
    Paint(prop, std::move(mesh), kPropColor);
    return prop;
}

// The bodies are not kinematic, so that forces and collisions can move them.
void BuildFloatingProps(const LevelDescription& level) {
    for (const FloatingProp& placed : level.props) {
        SolidProp("FloatingProp", placed.placement, placed.shape, false).AddComponent<FloatingObject>();
    }
}

// Movers are kinematic, since their waypoints decide where they are; held obstacles start as
// ordinary bodies and leave the holding to KinematicUntil.
void BuildMovers(const LevelDescription& level) {
    for (const WaypointMover& placed : level.movers) {
        // Needs at least one waypoint, as front() on an empty list is undefined; the level reader
        // insists on two. The prop starts there with heading 0.
        GameObject& prop = SolidProp("Mover", {placed.waypoints.front().position, 0.0f}, placed.prop, true);
        auto& mover = prop.AddComponent<MoveThroughWaypoints>();
        mover.m_type = static_cast<MoveThroughWaypoints::Type>(placed.type);
        mover.m_moveTransform = prop.transform();
        mover.m_rotationSpeed = placed.rotationSpeed;
        // The markers hang under an object of their own and not under the prop: as its children
        // they would travel along with it, and the mover would chase targets that move.
        GameObject& markers = GameObject::Create("MoverWaypoints");
        for (const MoverWaypoint& point : placed.waypoints) {
            GameObject& marker = GameObject::Create("Waypoint", markers.transform());
            marker.transform().SetPosition(point.position);
            mover.m_waypoints.push_back({marker.transform(), point.delay, point.moveTime});
        }
    }
    for (const HeldObstacle& placed : level.heldObstacles) {
        GameObject& prop = SolidProp("HeldObstacle", placed.placement, placed.prop, false);
        // Another cast by number: HoldRequirement must keep the values 0 to 3 in the component's
        // order.
        prop.AddComponent<KinematicUntil>().m_requirement =
            static_cast<KinematicUntil::Requirement>(placed.requirement);
    }
}

}  // namespace

// The order matters at the start: the islands need the river that RiverBuilder has made, because
// they pass the racing line on to its course.
void LevelBuilder::Build(const LevelDescription& level) {
    // Comes before the first object exists, so that random numbers drawn while building already
    // belong to this run.
    LevelRandom::BeginRun(level.index);
    GameObject::Create("River").AddComponent<River>();
    // One look serves both the camera's background and the sky, so the two agree in colour.
    const LandscapeLook& look = LandscapeLookOf(level.theme);
    RiverBuilder::Build(level.centreLine, level.theme, level.index);
    IslandBuilder::Build(level);
    GameObject::Create("GameManager").AddComponent<GameManager>();
    BuildKayak(level);
    BuildCamera(level, look);
    BuildCheckpoints(level);
    BuildFinish(level.finish);
    BuildGhostPlace(level);
    BuildHazards(level);
    BuildBoosts(level);
    BuildFloatingProps(level);
    BuildMovers(level);
    CreatureBuilder::Build(level);
    CollectibleBuilder::Build(level);
    LevelEffects::Build();
    BuildLevelTheme(level.theme);
    BuildSky(look);
    SceneAudio::BuildLevel(level);
    BuildIngameUi(level);
}

}  // namespace content
