/*
 * Builds the animals and the grabbing creature out of coloured primitives, tubes and lofts. For an
 * animal, LookOf picks the function that fills three separate assemblies, and BuildAnimalModel
 * hangs them as a "Body" node with "Head" and "Tail" below it. The grabber gets a "Head" node that
 * carries two arm nodes. Each moving part is modelled around its own origin, which is the point it
 * turns about when a clip rotates it. The clips reach the parts by path, so node names and nesting
 * have to agree with those paths.
 */
#include "content/models/CreatureModels.h"

#include <cmath>
#include <vector>

#include "content/models/ModelAssembly.h"
#include "content/models/ModelShapes.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/MeshBuilder.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::MeshBuilder;
using engine::Vector3;

constexpr Color kEyeWhite{0.97f, 0.97f, 0.95f, 1.0f};
// Also colours the seal's nose and the frog's mouth, so a change here reaches more than the eyes.
constexpr Color kPupil{0.06f, 0.06f, 0.08f, 1.0f};
constexpr Color kFur{0.45f, 0.28f, 0.14f, 1.0f};
constexpr Color kFace{0.90f, 0.74f, 0.55f, 1.0f};
constexpr Color kFeatherBlack{0.10f, 0.10f, 0.12f, 1.0f};
// Shared by the toucan's beak and feet and the penguin's beak and feet.
constexpr Color kBeakOrange{1.00f, 0.55f, 0.08f, 1.0f};
constexpr Color kBeakYellow{1.00f, 0.85f, 0.20f, 1.0f};
constexpr Color kStump{0.42f, 0.30f, 0.18f, 1.0f};
constexpr Color kBelly{0.98f, 0.98f, 0.96f, 1.0f};
constexpr Color kSeal{0.52f, 0.55f, 0.60f, 1.0f};
constexpr Color kSealDark{0.36f, 0.38f, 0.43f, 1.0f};
constexpr Color kSealSnout{0.75f, 0.76f, 0.78f, 1.0f};
constexpr Color kLizard{0.35f, 0.55f, 0.20f, 1.0f};
constexpr Color kLizardSpines{0.95f, 0.45f, 0.10f, 1.0f};
constexpr Color kBaskingStone{0.30f, 0.27f, 0.26f, 1.0f};
constexpr Color kFrog{0.30f, 0.70f, 0.20f, 1.0f};
constexpr Color kFrogBelly{0.85f, 0.90f, 0.45f, 1.0f};
constexpr Color kLilyPad{0.15f, 0.45f, 0.18f, 1.0f};
constexpr Color kHeron{0.55f, 0.62f, 0.72f, 1.0f};
constexpr Color kHeronWing{0.38f, 0.44f, 0.55f, 1.0f};
constexpr Color kHeronNeck{0.88f, 0.90f, 0.92f, 1.0f};
constexpr Color kHeronLegs{0.70f, 0.62f, 0.35f, 1.0f};
constexpr Color kOctopus{0.55f, 0.20f, 0.55f, 1.0f};
constexpr Color kOctopusSpots{0.75f, 0.40f, 0.70f, 1.0f};
constexpr Color kSuckers{0.95f, 0.70f, 0.75f, 1.0f};

// The three meshes of an animal and where its head and tail hang on its body.
struct AnimalLook {
    // Modelled in the animal's own space with y = 0 as the ground or water level. The breathing
    // clips scale this node's height from that origin, so what stands at y = 0 stays there while
    // the rest rises.
    ModelAssembly body;
    // Modelled relative to headAt, not to the body's origin.
    ModelAssembly head;
    // Modelled relative to tailAt, reaching back along -z; stays empty for the frog.
    ModelAssembly tail;
    // The neck joint in body space. Pitch and turn swing the head about this point, and because
    // the head is the body's child, breathing moves it too: at a height scale of 1.06, a head at y
    // = 0.56 rises to about 0.594.
    Vector3 headAt;
    Vector3 tailAt;
};

// A sphere stretched to `size` (its whole width, height and length).
void AddBlob(ModelAssembly& model, const Color& color, const Vector3& at, const Vector3& size,
             const Vector3& eulerDegrees = Vector3::zero) {
    // A radius of 0.5 makes the sphere one unit across, so the scale equals the finished width,
    // height and length.
    model.Add(MeshBuilder::Sphere(0.5f, 10, 6), color, Place(at, eulerDegrees, size));
}

// A pair of eyes looking along +z, `halfSpacing` either side of the middle.
void AddEyes(ModelAssembly& model, float halfSpacing, float y, float z, float radius) {
    for (float side : {-1.0f, 1.0f}) {
        model.Add(MeshBuilder::Sphere(radius, 8, 5), kEyeWhite, Place({side * halfSpacing, y, z}));
        // The pupil has to break through the white to be seen. Its front lies at 0.6 + 0.55 = 1.15
        // radii from the eye's centre, against 1.0 for the white; with radius 0.14 that is 0.161
        // against 0.14.
        model.Add(MeshBuilder::Sphere(radius * 0.55f, 6, 4), kPupil,
                  Place({side * halfSpacing, y, z + radius * 0.6f}));
    }
}

// A cone from a ring at its base to a point `length` further along +z.
engine::Mesh Beak(float halfWidth, float halfHeight, float length, float droop = 0.0f) {
    // The last ring has no size, which closes the cone to a point. The middle ring has only half
    // the droop at 60% of the length, so the beak bends down more towards its tip. For the toucan
    // (length 0.32, droop 0.05) that ring sits at z = 0.192, y = -0.025, and the tip at z = 0.32,
    // y = -0.05.
    return Loft({{{0.0f, 0.0f, 0.0f}, halfWidth, halfHeight},
                 {{0.0f, -droop * 0.5f, length * 0.6f}, halfWidth * 0.55f, halfHeight * 0.5f},
                 {{0.0f, -droop, length}, 0.0f, 0.0f}},
                8);
}

AnimalLook Monkey() {
    AnimalLook look;
    AddBlob(look.body, kFur, {0.0f, 0.3f, 0.0f}, {0.44f, 0.52f, 0.4f});
    AddBlob(look.body, kFace, {0.0f, 0.28f, 0.12f}, {0.28f, 0.34f, 0.16f});
    for (float side : {-1.0f, 1.0f}) {
        // Turned 90 degrees about x, the upright capsule lies along z, so the monkey sits with its
        // legs stretched forward to the feet.
        look.body.Add(MeshBuilder::Capsule(0.07f, 0.3f, 8, 4), kFur,
                      Place({side * 0.12f, 0.08f, 0.1f}, {90.0f, 0.0f, 0.0f}));
        AddBlob(look.body, kFace, {side * 0.12f, 0.06f, 0.26f}, {0.1f, 0.07f, 0.14f});
        // Shoulder, elbow and wrist. The hand blob below sits at the last point and covers the
        // tube's end.
        look.body.Add(
            Tube({{side * 0.19f, 0.44f, 0.0f}, {side * 0.24f, 0.24f, 0.12f}, {side * 0.15f, 0.14f, 0.22f}},
                 0.045f, 6),
            kFur);
        AddBlob(look.body, kFace, {side * 0.14f, 0.13f, 0.25f}, {0.08f, 0.07f, 0.08f});
    }
    look.headAt = {0.0f, 0.56f, 0.02f};
    AddBlob(look.head, kFur, {0.0f, 0.1f, 0.0f}, {0.32f, 0.3f, 0.3f});
    AddBlob(look.head, kFace, {0.0f, 0.08f, 0.1f}, {0.24f, 0.2f, 0.14f});
    AddBlob(look.head, kFace, {0.0f, 0.03f, 0.15f}, {0.14f, 0.09f, 0.1f});
    AddEyes(look.head, 0.055f, 0.11f, 0.16f, 0.025f);
    for (float side : {-1.0f, 1.0f}) {
        // The roll of 90 degrees points the thin disc's axis sideways. The offset of 0.16 is half
        // the head's width, so the ears stand right at its sides.
        look.head.Add(MeshBuilder::Cylinder(0.055f, 0.025f, 10), kFace,
                      Place({side * 0.16f, 0.11f, 0.0f}, {0.0f, 0.0f, 90.0f}));
    }
    look.tailAt = {0.0f, 0.14f, -0.18f};
    look.tail.Add(Tube({{0.0f, 0.0f, 0.0f},
                        {0.0f, -0.06f, -0.16f},
                        {0.0f, 0.04f, -0.32f},
                        {0.0f, 0.24f, -0.34f},
                        {0.0f, 0.34f, -0.24f}},
                       0.03f, 6),
                  kFur);
    return look;
}

// Perched on a stump, so it shows above the bank.
AnimalLook Toucan() {
    AnimalLook look;
    // Centred at half its height, the stump runs from y = 0 to 0.36. The feet, centred at 0.37,
    // rest on that top, so a change of stump height means moving every part above it as well.
    look.body.Add(MeshBuilder::Cylinder(0.12f, 0.36f, 10), kStump, Place({0.0f, 0.18f, 0.0f}));
    AddBlob(look.body, kFeatherBlack, {0.0f, 0.52f, 0.0f}, {0.24f, 0.34f, 0.28f}, {-15.0f, 0.0f, 0.0f});
    AddBlob(look.body, kBelly, {0.0f, 0.56f, 0.09f}, {0.16f, 0.2f, 0.1f});
    for (float side : {-1.0f, 1.0f}) {
        AddBlob(look.body, kFeatherBlack, {side * 0.12f, 0.52f, -0.03f}, {0.06f, 0.22f, 0.26f},
                {-15.0f, 0.0f, 0.0f});
        AddBlob(look.body, kBeakOrange, {side * 0.05f, 0.37f, 0.05f}, {0.05f, 0.03f, 0.08f});
    }
    look.headAt = {0.0f, 0.7f, 0.05f};
    AddBlob(look.head, kFeatherBlack, {0.0f, 0.03f, 0.0f}, {0.17f, 0.17f, 0.18f});
    AddBlob(look.head, kBeakYellow, {0.0f, 0.01f, 0.05f}, {0.14f, 0.1f, 0.08f});
    AddEyes(look.head, 0.06f, 0.05f, 0.05f, 0.022f);
    look.head.Add(Beak(0.05f, 0.075f, 0.32f, 0.05f), kBeakOrange, Place({0.0f, 0.01f, 0.06f}));
    look.tailAt = {0.0f, 0.44f, -0.12f};
    look.tail.Add(MeshBuilder::Box({0.1f, 0.03f, 0.24f}), kFeatherBlack,
                  Place({0.0f, -0.06f, -0.1f}, {-35.0f, 0.0f, 0.0f}));
    return look;
}

AnimalLook Penguin() {
    AnimalLook look;
    AddBlob(look.body, kFeatherBlack, {0.0f, 0.33f, 0.0f}, {0.4f, 0.64f, 0.36f});
    AddBlob(look.body, kBelly, {0.0f, 0.31f, 0.08f}, {0.32f, 0.54f, 0.22f});
    for (float side : {-1.0f, 1.0f}) {
        // The roll takes the sign of the side, so both wings flare outwards at their lower ends.
        AddBlob(look.body, kFeatherBlack, {side * 0.2f, 0.36f, 0.0f}, {0.05f, 0.26f, 0.11f},
                {0.0f, 0.0f, side * 15.0f});
        look.body.Add(MeshBuilder::Box({0.08f, 0.03f, 0.12f}), kBeakOrange,
                      Place({side * 0.07f, 0.015f, 0.08f}));
    }
    look.headAt = {0.0f, 0.6f, 0.0f};
    AddBlob(look.head, kFeatherBlack, {0.0f, 0.06f, 0.0f}, {0.26f, 0.24f, 0.25f});
    AddEyes(look.head, 0.06f, 0.09f, 0.1f, 0.03f);
    look.head.Add(Beak(0.03f, 0.025f, 0.1f), kBeakOrange, Place({0.0f, 0.04f, 0.11f}));
    look.tailAt = {0.0f, 0.08f, -0.16f};
    look.tail.Add(MeshBuilder::Box({0.1f, 0.02f, 0.1f}), kFeatherBlack,
                  Place({0.0f, 0.0f, -0.04f}, {-20.0f, 0.0f, 0.0f}));
    return look;
}

// Lying along z, its head raised at the front.
AnimalLook Seal() {
    AnimalLook look;
    // The rings run from the rear to the neck. Their centres rise with their half heights, which
    // keeps the underside almost level: 0.16 - 0.15 and 0.18 - 0.17 both leave the belly at y =
    // 0.01.
    look.body.Add(Loft({{{0.0f, 0.1f, -0.55f}, 0.04f, 0.03f},
                        {{0.0f, 0.12f, -0.45f}, 0.1f, 0.07f},
                        {{0.0f, 0.16f, -0.2f}, 0.2f, 0.15f},
                        {{0.0f, 0.18f, 0.05f}, 0.22f, 0.17f},
                        {{0.0f, 0.21f, 0.25f}, 0.17f, 0.15f},
                        {{0.0f, 0.24f, 0.36f}, 0.1f, 0.1f}},
                       10),
                  kSeal);
    for (float side : {-1.0f, 1.0f}) {
        // The mirrored angles sweep the outer end of each front flipper back by 30 degrees and tip
        // it down by 20.
        look.body.Add(MeshBuilder::Box({0.16f, 0.02f, 0.1f}), kSealDark,
                      Place({side * 0.24f, 0.04f, 0.16f}, {0.0f, side * 30.0f, side * -20.0f}));
    }
    look.headAt = {0.0f, 0.3f, 0.38f};
    AddBlob(look.head, kSeal, {0.0f, 0.03f, 0.04f}, {0.24f, 0.22f, 0.26f});
    AddBlob(look.head, kSealSnout, {0.0f, 0.0f, 0.15f}, {0.14f, 0.1f, 0.1f});
    look.head.Add(MeshBuilder::Sphere(0.022f, 6, 4), kPupil, Place({0.0f, 0.03f, 0.2f}));
    AddEyes(look.head, 0.065f, 0.08f, 0.12f, 0.025f);
    look.tailAt = {0.0f, 0.1f, -0.55f};
    for (float side : {-1.0f, 1.0f}) {
        // Turned the opposite way to the front flippers, so the two halves spread apart towards
        // the rear.
        look.tail.Add(MeshBuilder::Box({0.14f, 0.02f, 0.16f}), kSealDark,
                      Place({side * 0.06f, -0.04f, -0.07f}, {0.0f, side * -20.0f, 0.0f}));
    }
    return look;
}

// Low and long, legs splayed, a crest of spines along its back, basking on
// a flat stone that lifts it into view.
AnimalLook Lizard() {
    // Height of the stone's top: the blob below is centred at 0.2 and is 0.44 high, so 0.2 + 0.22
    // = 0.42. The lizard's own parts are all placed from this value; change it together with the
    // blob, or the lizard sinks in or floats.
    constexpr float kStone = 0.42f;
    AnimalLook look;
    AddBlob(look.body, kBaskingStone, {0.0f, 0.2f, 0.0f}, {0.7f, 0.44f, 0.9f});
    look.body.Add(Loft({{{0.0f, kStone + 0.09f, -0.22f}, 0.06f, 0.04f},
                        {{0.0f, kStone + 0.1f, -0.1f}, 0.11f, 0.06f},
                        {{0.0f, kStone + 0.1f, 0.08f}, 0.12f, 0.065f},
                        {{0.0f, kStone + 0.1f, 0.22f}, 0.06f, 0.045f}},
                       10),
                  kLizard);
    for (float z : {-0.12f, 0.12f}) {
        for (float side : {-1.0f, 1.0f}) {
            // Hip, knee and foot: the knee is pushed outwards for the splayed stance, and the foot
            // lands 0.07 ahead of the hip.
            look.body.Add(Tube({{side * 0.08f, kStone + 0.09f, z},
                                {side * 0.18f, kStone + 0.07f, z + 0.03f},
                                {side * 0.2f, kStone + 0.01f, z + 0.07f}},
                               0.022f, 6),
                          kLizard);
        }
    }
    // Places five spines, at z = -0.18, -0.10, -0.02, 0.06 and 0.14. The next would be at 0.22,
    // and the limit of 0.2 lies well clear of both, so rounding in the float steps cannot add or
    // drop one.
    for (float z = -0.18f; z < 0.2f; z += 0.08f) {
        look.body.Add(MeshBuilder::Box({0.015f, 0.05f, 0.03f}), kLizardSpines,
                      Place({0.0f, kStone + 0.17f, z}));
    }
    look.headAt = {0.0f, kStone + 0.1f, 0.22f};
    // Starts at the body's front ring and is slightly wider (0.065 against 0.06), which covers the
    // joint.
    look.head.Add(Loft({{{0.0f, 0.0f, 0.0f}, 0.065f, 0.045f},
                        {{0.0f, 0.0f, 0.09f}, 0.055f, 0.035f},
                        {{0.0f, -0.01f, 0.15f}, 0.0f, 0.0f}},
                       10),
                  kLizard);
    AddEyes(look.head, 0.045f, 0.035f, 0.05f, 0.018f);
    look.tailAt = {0.0f, kStone + 0.09f, -0.22f};
    // Listed tip first, so z rises from ring to ring as in the other lofts. The root ring has the
    // same centre and size as the body's rear ring, so the two meet without a step while the tail
    // is at rest.
    look.tail.Add(Loft({{{0.0f, -0.06f, -0.55f}, 0.0f, 0.0f},
                        {{0.0f, -0.03f, -0.28f}, 0.03f, 0.025f},
                        {{0.0f, 0.0f, 0.0f}, 0.06f, 0.04f}},
                       8),
                  kLizard);
    return look;
}

// Squatting on a lily pad, which floats where the frog swims.
AnimalLook Frog() {
    AnimalLook look;
    // Part of the body mesh, so the pad bobs and rolls together with the frog. It is 0.02 thick
    // and lies on y = 0, and the feet are set at its upper face.
    look.body.Add(MeshBuilder::Cylinder(0.3f, 0.02f, 16), kLilyPad, Place({0.0f, 0.01f, 0.0f}));
    AddBlob(look.body, kFrog, {0.0f, 0.12f, 0.0f}, {0.28f, 0.18f, 0.3f}, {-15.0f, 0.0f, 0.0f});
    AddBlob(look.body, kFrogBelly, {0.0f, 0.1f, 0.06f}, {0.2f, 0.12f, 0.2f});
    for (float side : {-1.0f, 1.0f}) {
        AddBlob(look.body, kFrog, {side * 0.13f, 0.07f, -0.04f}, {0.09f, 0.08f, 0.22f});
        look.body.Add(MeshBuilder::Box({0.07f, 0.015f, 0.1f}), kFrog, Place({side * 0.15f, 0.025f, 0.08f}));
        look.body.Add(MeshBuilder::Capsule(0.025f, 0.12f, 6, 3), kFrog,
                      Place({side * 0.08f, 0.07f, 0.11f}, {0.0f, 0.0f, side * 15.0f}));
    }
    look.headAt = {0.0f, 0.17f, 0.1f};
    AddBlob(look.head, kFrog, {0.0f, 0.02f, 0.03f}, {0.26f, 0.13f, 0.2f});
    AddEyes(look.head, 0.07f, 0.07f, 0.02f, 0.04f);
    // A thin dark strip half sunk into the front of the head serves as the mouth.
    look.head.Add(MeshBuilder::Box({0.15f, 0.006f, 0.01f}), kPupil, Place({0.0f, 0.0f, 0.125f}));
    // No tail mesh is filled in, but the tail node is still created at this spot.
    look.tailAt = {0.0f, 0.08f, -0.14f};
    return look;
}

// Wading on long legs, its neck curved back over its body.
AnimalLook Heron() {
    AnimalLook look;
    for (float side : {-1.0f, 1.0f}) {
        // The legs reach from y = 0 to 0.52 while the body's underside is at about 0.46, so their
        // tops are hidden inside it.
        look.body.Add(MeshBuilder::Cylinder(0.015f, 0.52f, 6), kHeronLegs,
                      Place({side * 0.05f, 0.26f, 0.0f}));
        AddBlob(look.body, kHeronWing, {side * 0.11f, 0.63f, -0.05f}, {0.07f, 0.22f, 0.44f},
                {-15.0f, 0.0f, 0.0f});
    }
    AddBlob(look.body, kHeron, {0.0f, 0.6f, -0.02f}, {0.26f, 0.28f, 0.46f}, {-15.0f, 0.0f, 0.0f});
    // The neck belongs to the body and stays still when the head turns. Its upper end lies inside
    // the head blob, which hides the joint.
    look.body.Add(Tube({{0.0f, 0.68f, 0.16f}, {0.0f, 0.84f, 0.22f}, {0.0f, 0.96f, 0.15f}}, 0.035f, 6),
                  kHeronNeck);
    look.headAt = {0.0f, 0.99f, 0.16f};
    AddBlob(look.head, kHeronNeck, {0.0f, 0.0f, 0.0f}, {0.1f, 0.1f, 0.14f});
    look.head.Add(MeshBuilder::Box({0.02f, 0.02f, 0.12f}), kFeatherBlack,
                  Place({0.0f, 0.04f, -0.08f}, {-20.0f, 0.0f, 0.0f}));
    AddEyes(look.head, 0.04f, 0.02f, 0.03f, 0.014f);
    look.head.Add(Beak(0.02f, 0.018f, 0.22f, 0.02f), kBeakYellow, Place({0.0f, -0.01f, 0.05f}));
    look.tailAt = {0.0f, 0.56f, -0.25f};
    look.tail.Add(MeshBuilder::Box({0.1f, 0.02f, 0.12f}), kHeronWing,
                  Place({0.0f, 0.0f, -0.04f}, {20.0f, 0.0f, 0.0f}));
    return look;
}

// Monkey leaves the switch and shares the final return, so a value outside the listed cases also
// gives a monkey. Without a default, compilers that warn about unhandled enumerators can point out
// a newly added animal.
AnimalLook LookOf(AnimalModel model) {
    switch (model) {
        case AnimalModel::Toucan:
            return Toucan();
        case AnimalModel::Penguin:
            return Penguin();
        case AnimalModel::Seal:
            return Seal();
        case AnimalModel::Lizard:
            return Lizard();
        case AnimalModel::Frog:
            return Frog();
        case AnimalModel::Heron:
            return Heron();
        case AnimalModel::Monkey:
            break;
    }
    return Monkey();
}

// A part drawn by its own mesh, so the clips can move it alone.
GameObject& Part(engine::Transform& parent, const char* name, const Vector3& at, const ModelAssembly* look) {
    // `at` is in the parent's space. With a null look the node is created and placed but draws
    // nothing.
    GameObject& part = GameObject::Create(name, parent);
    part.transform().SetLocalPosition(at);
    if (look != nullptr) {
        look->Draw(part);
    }
    return part;
}

// Curled out on the water from under the head, round its back and sides.
void AddTentacles(ModelAssembly& model) {
    constexpr int kTentacles = 6;
    for (int i = 0; i < kTentacles; ++i) {
        // Spreads the tentacles evenly from 0.2 to 0.8 of a full turn, 72 to 288 degrees measured
        // from +z towards +x. The 144 degrees round the front stay free for the face and arms.
        // Dividing by the count less one includes both ends, so the count must be at least two.
        const float turn = 0.2f + 0.6f * static_cast<float>(i) / (kTentacles - 1);
        const float angle = turn * 2.0f * engine::Mathf::PI;
        const Vector3 out{std::sin(angle), 0.0f, std::cos(angle)};
        // At right angles to `out`, so every tentacle bends the same way round the head. It is
        // added once at the third point and twice at the tip, which tightens the curl.
        const Vector3 curl{out.z * 0.25f, 0.0f, -out.x * 0.25f};
        model.Add(Tube({out * 0.35f + Vector3{0.0f, -0.3f, 0.0f}, out * 0.75f + Vector3{0.0f, -0.38f, 0.0f},
                        out * 1.05f + curl + Vector3{0.0f, -0.36f, 0.0f},
                        out * 1.1f + curl * 2.0f + Vector3{0.0f, -0.3f, 0.0f}},
                       0.07f, 6),
                  kOctopus);
    }
}

// A long arm reaching forward and up from the side of the head, suckers below.
ModelAssembly Arm(float side) {
    ModelAssembly arm;
    // The first point is the shoulder and the arm's pivot. `side` mirrors the sideways bend: out
    // at the elbow, slightly past the middle at the tip. The tip rests 0.38 above the shoulder and
    // 1.0 ahead, so a pitch of 20 degrees, where the "Grab" clip ends, brings it down to about
    // 0.015 above.
    const std::vector<Vector3> path{{0.0f, 0.0f, 0.0f},
                                    {side * 0.12f, 0.22f, 0.3f},
                                    {side * 0.06f, 0.42f, 0.68f},
                                    {-side * 0.04f, 0.38f, 1.0f}};
    arm.Add(Tube(path, 0.09f, 8), kOctopus);
    // Starts at 1 to leave the shoulder bare. Each sucker reaches 0.08 + 0.045 = 0.125 below the
    // path, beyond the tube's radius of 0.09, so it shows underneath.
    for (size_t i = 1; i < path.size(); ++i) {
        arm.Add(MeshBuilder::Sphere(0.045f, 6, 4), kSuckers, Place(path[i] + Vector3{0.0f, -0.08f, 0.0f}));
    }
    // Has the tube's radius, so it rounds off the arm's end.
    arm.Add(MeshBuilder::Sphere(0.09f, 8, 5), kOctopus, Place(path.back()));
    return arm;
}

}  // namespace

// Creates new nodes on each call without looking for earlier ones, so call it once per animal. The
// body sits at zero because the clips set its local height outright, counting from 0; any other
// height here would be lost once a clip plays.
void BuildAnimalModel(GameObject& animal, AnimalModel model) {
    const AnimalLook look = LookOf(model);
    GameObject& body = Part(animal.transform(), "Body", Vector3::zero, &look.body);
    Part(body.transform(), "Head", look.headAt, &look.head);
    // The frog's tail node stays, without a mesh, so that the shared clips find the same three
    // parts on every animal.
    Part(body.transform(), "Tail", look.tailAt, model == AnimalModel::Frog ? nullptr : &look.tail);
}

// Returns the head's transform, which carries the tentacles in its own mesh and the arms as
// children, so moving or turning it takes the whole creature along.
engine::Transform& BuildGrabberModel(GameObject& creature) {
    ModelAssembly head;
    AddBlob(head, kOctopus, {0.0f, 0.0f, 0.0f}, {1.1f, 0.9f, 1.1f});
    // The negative pitch leans this upper blob backwards, away from the eyes.
    AddBlob(head, kOctopus, {0.0f, 0.45f, -0.2f}, {0.9f, 1.0f, 1.0f}, {-20.0f, 0.0f, 0.0f});
    for (const Vector3& spot :
         {Vector3{0.25f, 0.7f, -0.3f}, Vector3{-0.2f, 0.8f, -0.1f}, Vector3{0.05f, 0.6f, 0.2f}}) {
        AddBlob(head, kOctopusSpots, spot, {0.18f, 0.1f, 0.18f});
    }
    AddEyes(head, 0.22f, 0.18f, 0.44f, 0.14f);
    AddTentacles(head);
    // Raised by 0.4, the head brings the tentacles' centre lines, modelled at -0.38 to -0.3, to
    // between 0.02 and 0.1 above the creature's origin.
    GameObject& headNode = Part(creature.transform(), "Head", {0.0f, 0.4f, 0.0f}, &head);
    const ModelAssembly armLeft = Arm(-1.0f);
    const ModelAssembly armRight = Arm(1.0f);
    // The shoulders sit at about the surface of the lower head blob, so the arms stay joined to it
    // as they swing.
    Part(headNode.transform(), "ArmLeft", {-0.45f, -0.1f, 0.3f}, &armLeft);
    Part(headNode.transform(), "ArmRight", {0.45f, -0.1f, 0.3f}, &armRight);
    return headNode.transform();
}

}  // namespace content
