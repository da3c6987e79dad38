#include "content/levels/CreatureBuilder.h"

#include <memory>
#include <span>
#include <vector>

#include "content/levels/PlacedObjects.h"
#include "content/models/CreatureClips.h"
#include "content/models/CreatureModels.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/level_objects/Animal.h"
#include "game/level_objects/GrabbingObject.h"
#include "game/level_objects/GrabbingObjectArea.h"

namespace content {

namespace {

using engine::ConfigurableJoint;
using engine::GameObject;

// Larger than life, so an animal reads from the river over the bank's boulders.
constexpr float kAnimalScale = 1.8f;
constexpr float kGrabberHeadRadius = 0.6f;
// Stiff enough to follow the kayak round, soft enough to swing into place.
constexpr float kGrabberTurnSpring = 300.0f;
constexpr float kGrabberTurnDamper = 30.0f;

// The head is a solid body held where it is and free only to turn about the
// vertical, which its drive does to face the kayak.
void MakeHeadTurnable(GameObject& head) {
    auto& body = head.AddComponent<engine::Rigidbody>();
    body.SetUseGravity(false);
    head.AddComponent<engine::SphereCollider>().SetRadius(kGrabberHeadRadius);
    auto& joint = head.AddComponent<ConfigurableJoint>();
    joint.xMotion = joint.yMotion = joint.zMotion = ConfigurableJoint::Motion::Locked;
    joint.angularXMotion = joint.angularZMotion = ConfigurableJoint::Motion::Locked;
    joint.angularYZDrive.positionSpring = kGrabberTurnSpring;
    joint.angularYZDrive.positionDamper = kGrabberTurnDamper;
}

// No default clip: the creature never cross-fades to its animation's default
// clip, so with idle as the default it would keep staring after the kayak
// has passed. It fades into idle itself in its first frame instead.
void AddGrabberClips(GameObject& creature, GrabbingObject& grabber) {
    const GrabberClips& clips = GrabberClipSet();
    auto& animation = creature.AddComponent<engine::Animation>();
    for (const auto& clip : {clips.idle, clips.stare, clips.grab, clips.grabEnd}) {
        animation.AddClip(clip, clip->name());
    }
    grabber.m_animator = animation;
    grabber.m_clipIdle = clips.idle;
    grabber.m_clipStare = clips.stare;
    grabber.m_clipGrab = clips.grab;
    grabber.m_clipGrabEnd = clips.grabEnd;
}

void AddGrabArea(GameObject& creature, const GrabbingCreature& placed) {
    GameObject& area = GameObject::Create("GrabArea", creature.transform());
    area.transform().SetLocalPosition(placed.areaOffset);
    AddTriggerBox(area, placed.areaSize);
    area.AddComponent<GrabbingObjectArea>();
}

void BuildGrabber(const GrabbingCreature& placed) {
    GameObject& creature = PlaceObject("GrabbingObject", placed.placement);
    MakeHeadTurnable(BuildGrabberModel(creature).gameObject());
    auto& grabber = creature.AddComponent<GrabbingObject>();
    grabber.m_springForce = placed.springForce;
    grabber.m_springDamper = placed.springDamper;
    grabber.m_attractionForce = placed.attractionForce;
    grabber.m_grabTime = placed.grabTime;
    grabber.m_grabDistance = placed.grabDistance;
    grabber.m_distanceToLookAtPlayer = placed.distanceToLookAtPlayer;
    grabber.m_grabEndPushForce = placed.grabEndPushForce;
    grabber.m_grabAudio.Clip = "CreatureGrab";
    grabber.m_grabEndAudio.Clip = "CreatureLetGo";
    AddGrabberClips(creature, grabber);
    if (placed.hasArea) {
        AddGrabArea(creature, placed);
    }
}

// The animals of each landscape; a level's animals take turns among them in
// the order its file lists them.
std::span<const AnimalModel> AnimalsOf(LevelThemeType theme) {
    static constexpr AnimalModel kJungle[] = {AnimalModel::Monkey, AnimalModel::Toucan};
    static constexpr AnimalModel kWinter[] = {AnimalModel::Penguin, AnimalModel::Seal};
    static constexpr AnimalModel kVolcanic[] = {AnimalModel::Lizard};
    static constexpr AnimalModel kSwamp[] = {AnimalModel::Frog, AnimalModel::Heron};
    switch (theme) {
        case LevelThemeType::Winter:
            return kWinter;
        case LevelThemeType::Volcanic:
            return kVolcanic;
        case LevelThemeType::Swamp:
            return kSwamp;
        case LevelThemeType::Jungle:
            break;
    }
    return kJungle;
}

// Each kind gets its one clip, which the animal then plays over and over.
void AddAnimalClips(GameObject& object, Animal& animal) {
    struct Kind {
        Animal::ClipList& list;
        const std::shared_ptr<const engine::AnimationClip>& clip;
    };
    const AnimalClips& clips = AnimalClipSet();
    const Kind kinds[] = {{animal.m_clipIdle, clips.idle},
                          {animal.m_clipSleep, clips.sleep},
                          {animal.m_clipEat, clips.eat},
                          {animal.m_clipWalk, clips.walk},
                          {animal.m_clipSwim, clips.swim}};
    auto& animation = object.AddComponent<engine::Animation>();
    for (const Kind& kind : kinds) {
        animation.AddClip(kind.clip, kind.clip->name());
        kind.list = {kind.clip};
    }
    animal.m_animator = animation;
}

void BuildAnimal(const AnimalSpot& placed, AnimalModel model) {
    GameObject& object = PlaceObject("Animal", placed.placement);
    object.transform().SetLocalScale(engine::Vector3::one * kAnimalScale);
    BuildAnimalModel(object, model);
    auto& animal = object.AddComponent<Animal>();
    animal.m_type = static_cast<Animal::AnimationType>(placed.animation);
    AddAnimalClips(object, animal);
}

}  // namespace

void CreatureBuilder::Build(const LevelDescription& level) {
    for (const GrabbingCreature& placed : level.grabbers) {
        BuildGrabber(placed);
    }
    const std::span<const AnimalModel> animals = AnimalsOf(level.theme);
    for (size_t i = 0; i < level.animals.size(); ++i) {
        BuildAnimal(level.animals[i], animals[i % animals.size()]);
    }
}

}  // namespace content
