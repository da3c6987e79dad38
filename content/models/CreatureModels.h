#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

// The parts the animal clips move, below the animal's own object. The body
// stands on the animal's origin; the head and tail hang on the body.
inline constexpr const char* kAnimalBodyPath = "Body";
inline constexpr const char* kAnimalHeadPath = "Body/Head";
inline constexpr const char* kAnimalTailPath = "Body/Tail";

// The animals of the river banks, by landscape: the jungle's monkey and
// toucan, the winter's penguin and seal, the volcanic lizard, the swamp's
// frog and heron.
enum class AnimalModel { Monkey, Toucan, Penguin, Seal, Lizard, Frog, Heron };

// Builds the animal standing on the origin of `animal` and looking along +z,
// a mesh each for its body, head and tail (a tail-less animal keeps an empty
// tail node), so one set of clips moves every animal.
void BuildAnimalModel(engine::GameObject& animal, AnimalModel model);

// The parts the grabbing creature's clips move, below the creature's own
// object: the head, which turns on its joint to face the kayak, and the two
// arms it reaches out with.
inline constexpr const char* kGrabberHeadPath = "Head";
inline constexpr const char* kGrabberArmLeftPath = "Head/ArmLeft";
inline constexpr const char* kGrabberArmRightPath = "Head/ArmRight";

// Builds the river octopus under `creature`, its head's centre 0.4 m above
// the water, looking along +z, its arms reaching forward: about 2.4 m across
// with its tentacles spread on the water. Returns the head, which the level
// gives its body and joint.
engine::Transform& BuildGrabberModel(engine::GameObject& creature);

}  // namespace content
