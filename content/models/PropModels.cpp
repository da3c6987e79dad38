/*
 * Puts the river's props together from simple solids and supplies the clips that spin and float
 * the collectable ones. A request for a prop picks one builder, which adds its coloured parts to
 * an assembly, and the assembly becomes a single child object of the given parent. Origins differ:
 * the log, box, rock and coin are centred on theirs, while the barrel, flag pole and chest stand
 * on it. The clips don't depend on the models; each is made on first use and then shared.
 */
#include "content/models/PropModels.h"

#include "content/models/ModelAssembly.h"
#include "content/models/ModelShapes.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/render/MeshBuilder.h"

namespace content {

namespace {

using engine::Color;
using engine::MeshBuilder;
using engine::Vector3;

constexpr Color kBark{0.40f, 0.26f, 0.13f, 1.0f};
constexpr Color kHeartwood{0.80f, 0.64f, 0.42f, 1.0f};
constexpr Color kCrate{0.70f, 0.52f, 0.30f, 1.0f};
constexpr Color kCrateFrame{0.50f, 0.35f, 0.18f, 1.0f};
constexpr Color kStone{0.50f, 0.50f, 0.52f, 1.0f};
constexpr Color kDarkStone{0.36f, 0.36f, 0.38f, 1.0f};
constexpr Color kGold{1.00f, 0.80f, 0.18f, 1.0f};
constexpr Color kDarkGold{0.85f, 0.60f, 0.10f, 1.0f};
constexpr Color kFoam{0.88f, 0.95f, 1.00f, 1.0f};
constexpr Color kDeepWater{0.10f, 0.30f, 0.45f, 1.0f};
constexpr Color kPad{0.15f, 0.20f, 0.30f, 1.0f};
constexpr Color kArrow{0.30f, 0.95f, 0.55f, 1.0f};
constexpr Color kBarrelRed{0.80f, 0.12f, 0.10f, 1.0f};
constexpr Color kWarning{1.00f, 0.85f, 0.10f, 1.0f};
constexpr Color kPole{0.85f, 0.85f, 0.88f, 1.0f};
constexpr Color kBlack{0.08f, 0.08f, 0.10f, 1.0f};
constexpr Color kWhite{0.96f, 0.96f, 0.96f, 1.0f};
constexpr Color kChest{0.55f, 0.30f, 0.14f, 1.0f};
constexpr Color kChestInside{0.22f, 0.12f, 0.06f, 1.0f};

void BuildLog(ModelAssembly& model) {
    constexpr float kLength = 3.0f;
    // Cylinders are built upright; a quarter turn about z lays them along x.
    constexpr Vector3 kAlongX{0.0f, 0.0f, 90.0f};
    model.Add(MeshBuilder::Cylinder(0.3f, kLength, 14), kBark, Place(Vector3::zero, kAlongX));
    for (float end : {-1.0f, 1.0f}) {
        // The disc is centred on the log's end, so half its 0.02 thickness shows beyond the bark,
        // and its smaller radius leaves a 0.04 rim of bark around it.
        model.Add(MeshBuilder::Cylinder(0.26f, 0.02f, 14), kHeartwood,
                  Place({end * kLength * 0.5f, 0.0f, 0.0f}, kAlongX));
    }
    // The branch stub is centred close to the bark's surface, so its lower part is buried in the
    // trunk.
    model.Add(MeshBuilder::Cylinder(0.05f, 0.4f, 6), kBark, Place({0.6f, 0.3f, 0.1f}, {20.0f, 0.0f, -30.0f}));
}

void BuildBox(ModelAssembly& model) {
    // The faces lie at 0.48, exactly where the battens below are centred. Being 0.08 thick, the
    // battens reach from 0.44 to 0.52 and stand 0.04 out from the faces.
    model.Add(MeshBuilder::Box(Vector3::one * 0.96f), kCrate);
    // Edge battens on the four vertical edges and round the top and bottom.
    for (float x : {-0.48f, 0.48f}) {
        for (float z : {-0.48f, 0.48f}) {
            model.Add(MeshBuilder::Box({0.08f, 1.0f, 0.08f}), kCrateFrame, Place({x, 0.0f, z}));
        }
    }
    for (float y : {-0.48f, 0.48f}) {
        model.Add(MeshBuilder::Box({1.0f, 0.08f, 0.08f}), kCrateFrame, Place({0.0f, y, -0.48f}));
        model.Add(MeshBuilder::Box({1.0f, 0.08f, 0.08f}), kCrateFrame, Place({0.0f, y, 0.48f}));
        model.Add(MeshBuilder::Box({0.08f, 0.08f, 1.0f}), kCrateFrame, Place({-0.48f, y, 0.0f}));
        model.Add(MeshBuilder::Box({0.08f, 0.08f, 1.0f}), kCrateFrame, Place({0.48f, y, 0.0f}));
    }
}

void BuildRock(ModelAssembly& model) {
    // Few segments leave the stone angular. The scale applies before the rotation, so the sphere
    // is flattened along its own axes to radii of 0.8, 0.56 and 0.68, and then tilted.
    model.Add(MeshBuilder::Sphere(0.8f, 9, 6), kStone,
              Place(Vector3::zero, {10.0f, 25.0f, 5.0f}, {1.0f, 0.7f, 0.85f}));
    // Set off to one side but still overlapping the big stone, so the two read as one rock.
    model.Add(MeshBuilder::Sphere(0.45f, 7, 5), kDarkStone,
              Place({0.55f, -0.1f, 0.35f}, {0.0f, 40.0f, 15.0f}));
}

void BuildCoin(ModelAssembly& model) {
    // Turns the flat faces towards z, so that spinning about y shows the coin's face and edge in
    // turn.
    constexpr Vector3 kFacingZ{90.0f, 0.0f, 0.0f};
    model.Add(MeshBuilder::Cylinder(0.25f, 0.06f, 20), kGold, Place(Vector3::zero, kFacingZ));
    model.Add(MeshBuilder::Torus(0.23f, 0.03f, 20, 6), kDarkGold, Place(Vector3::zero, kFacingZ));
}

void BuildGeyserVent(ModelAssembly& model) {
    model.Add(MeshBuilder::Torus(0.5f, 0.12f, 20, 8), kDarkStone,
              Place(Vector3::zero, Vector3::zero, {1.0f, 0.6f, 1.0f}));
    // A black disc slightly below the ring's middle passes for the vent's opening.
    model.Add(MeshBuilder::Cylinder(0.45f, 0.02f, 20), kBlack, Place({0.0f, -0.02f, 0.0f}));
    for (int i = 0; i < 5; ++i) {
        // Turns 0, 0.2 .. 0.8 put the stones 72 degrees apart; stopping short of 1 keeps the last
        // off the first.
        const float turn = static_cast<float>(i) / 5.0f;
        // An arc with equal ends repeats one point, so its first entry is the position at this
        // turn. Two is the fewest points Arc can divide by.
        const Vector3 at = Arc(0.62f, 0.0f, turn, turn, 2)[0];
        model.Add(MeshBuilder::Sphere(0.12f, 7, 5), kStone, Place(at));
    }
}

void BuildWhirlpoolRing(ModelAssembly& model) {
    // The disc's top is at -0.005, below the middle of the foam rings, so the rings show above it.
    model.Add(MeshBuilder::Cylinder(3.0f, 0.01f, 32), kDeepWater, Place({0.0f, -0.01f, 0.0f}));
    for (float radius : {0.8f, 1.6f, 2.4f}) {
        // Squashed to 30% of its height, so the foam lies nearly flat on the water.
        model.Add(MeshBuilder::Torus(radius, 0.06f, 32, 4), kFoam,
                  Place(Vector3::zero, Vector3::zero, {1.0f, 0.3f, 1.0f}));
    }
}

// A chevron pointing +z: two bars meeting at the tip.
void AddArrow(ModelAssembly& model, float z) {
    for (float side : {-1.0f, 1.0f}) {
        // Half a bar reaches 0.275 * 0.707, about 0.194, sideways, a little more than its 0.18
        // offset, so the two bars overlap at the tip. At y 0.03 their undersides rest on the pad's
        // top at 0.015.
        model.Add(MeshBuilder::Box({0.12f, 0.03f, 0.55f}), kArrow,
                  Place({side * 0.18f, 0.03f, z}, {0.0f, -side * 45.0f, 0.0f}));
    }
}

void BuildBoostPadArrows(ModelAssembly& model) {
    model.Add(MeshBuilder::Box({1.2f, 0.03f, 2.0f}), kPad);
    // The pad is 2.0 long, and the three chevrons sit 0.6 apart around its middle.
    for (float z : {-0.6f, 0.0f, 0.6f}) {
        AddArrow(model, z);
    }
}

void BuildExplosiveBarrel(ModelAssembly& model) {
    // The cylinder is centred on its position, so raising it by half its height stands the barrel
    // on the origin.
    model.Add(MeshBuilder::Cylinder(0.35f, 1.0f, 16), kBarrelRed, Place({0.0f, 0.5f, 0.0f}));
    // A centimetre wider than the barrel, so the band isn't hidden inside it.
    model.Add(MeshBuilder::Cylinder(0.36f, 0.18f, 16), kWarning, Place({0.0f, 0.5f, 0.0f}));
    for (float y : {0.1f, 0.9f}) {
        model.Add(MeshBuilder::Torus(0.35f, 0.025f, 16, 4), kBlack, Place({0.0f, y, 0.0f}));
    }
}

// A flag of 4 × 3 squares hanging from the pole's top towards +x.
void BuildFinishFlagPole(ModelAssembly& model) {
    constexpr float kHeight = 4.0f;
    constexpr float kSquare = 0.25f;
    model.Add(MeshBuilder::Cylinder(0.05f, kHeight, 8), kPole, Place({0.0f, kHeight * 0.5f, 0.0f}));
    model.Add(MeshBuilder::Sphere(0.09f, 8, 6), kGold, Place({0.0f, kHeight, 0.0f}));
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 3; ++row) {
            // The 0.05 is the pole's radius, so the flag starts at its surface: the first square
            // is centred at x 0.175 and y 3.775, with its top edge 0.1 below the pole's top.
            const Vector3 at{(static_cast<float>(column) + 0.5f) * kSquare + 0.05f,
                             kHeight - 0.1f - (static_cast<float>(row) + 0.5f) * kSquare, 0.0f};
            // The colour follows whether column + row is even, so neighbouring squares always
            // differ; the top one by the pole is black.
            model.Add(MeshBuilder::Box({kSquare, kSquare, 0.02f}), (column + row) % 2 == 0 ? kBlack : kWhite,
                      Place(at));
        }
    }
}

// Open towards +z, its lid tipped back, coins heaped inside.
void BuildPrizeChest(ModelAssembly& model) {
    constexpr Vector3 kSize{0.7f, 0.4f, 0.45f};
    // The chest is a solid box; the dark panel on its top stands in for the hollow inside.
    model.Add(MeshBuilder::Box(kSize), kChest, Place({0.0f, kSize.y * 0.5f, 0.0f}));
    // The panel's top ends at 0.411, a little above the box at 0.4, so it isn't hidden by the
    // wood.
    model.Add(MeshBuilder::Box({kSize.x - 0.08f, 0.02f, kSize.z - 0.08f}), kChestInside,
              Place({0.0f, kSize.y + 0.001f, 0.0f}));
    for (float x : {-0.25f, 0.25f}) {
        // The straps are 0.02 larger than the chest in height and depth, so they stand 0.01 out
        // from its faces.
        model.Add(MeshBuilder::Box({0.06f, kSize.y + 0.02f, kSize.z + 0.02f}), kDarkGold,
                  Place({x, kSize.y * 0.5f, 0.0f}));
    }
    // Centred on the front face, so half of the lock's thickness shows.
    model.Add(MeshBuilder::Box({0.1f, 0.12f, 0.03f}), kGold, Place({0.0f, kSize.y * 0.7f, kSize.z * 0.5f}));
    // The lid stands open at the back, tipped a little further back.
    model.Add(MeshBuilder::Box({kSize.x, 0.05f, kSize.z}), kChest,
              Place({0.0f, kSize.y + kSize.z * 0.45f, -kSize.z * 0.55f}, {-100.0f, 0.0f, 0.0f}));
    for (float x : {-0.18f, 0.0f, 0.18f}) {
        // The coins span heights 0.405 to 0.435, so they come out above the dark panel.
        model.Add(MeshBuilder::Cylinder(0.08f, 0.03f, 10), kGold, Place({x, kSize.y + 0.02f, 0.04f}));
    }
}

engine::AnimationCurve Linear(std::initializer_list<engine::Keyframe> keys) {
    // Straight segments between keys keep the turning speed constant.
    return engine::AnimationCurve(keys, engine::CurveInterpolation::Linear);
}

// Keyed as an angle, because 0 and 360 degrees are the same orientation: two keys describe a full
// turn, and the loop restarts without a visible jump. Two seconds per turn is 180 degrees a
// second.
std::shared_ptr<engine::AnimationClip> TurnClip(const char* name, float secondsPerTurn) {
    auto clip = std::make_shared<engine::AnimationClip>(name);
    clip->SetWrapMode(engine::WrapMode::Loop);
    clip->SetCurve("", engine::AnimatedProperty::LocalEulerAnglesY,
                   Linear({{0.0f, 0.0f}, {secondsPerTurn, 360.0f}}));
    return clip;
}

}  // namespace

const std::shared_ptr<const engine::AnimationClip>& CoinSpinClip() {
    static const std::shared_ptr<const engine::AnimationClip> clip = TurnClip("Spin", 2.0f);
    return clip;
}

const std::shared_ptr<const engine::AnimationClip>& PrizeFloatClip() {
    static const std::shared_ptr<const engine::AnimationClip> clip = [] {
        std::shared_ptr<engine::AnimationClip> floating = TurnClip("Float", 4.0f);
        // Rises 0.12 by 2 s and is back at 4 s, the length of the turn, so both movements loop
        // together. The curve sets the height itself, hence the base height in each key.
        floating->SetCurve(
            "", engine::AnimatedProperty::LocalPositionY,
            engine::AnimationCurve(
                {{0.0f, kPrizeItemHeight}, {2.0f, kPrizeItemHeight + 0.12f}, {4.0f, kPrizeItemHeight}},
                engine::CurveInterpolation::Smooth));
        return floating;
    }();
    return clip;
}

engine::GameObject& BuildPropModel(engine::GameObject& parent, PropModel prop) {
    ModelAssembly model;
    // There is no default case, so compilers can warn when a new prop has no builder. A value
    // matching no case would leave the assembly empty, and the child would still be created.
    switch (prop) {
        case PropModel::Log:
            BuildLog(model);
            break;
        case PropModel::Box:
            BuildBox(model);
            break;
        case PropModel::Rock:
            BuildRock(model);
            break;
        case PropModel::Coin:
            BuildCoin(model);
            break;
        case PropModel::GeyserVent:
            BuildGeyserVent(model);
            break;
        case PropModel::WhirlpoolRing:
            BuildWhirlpoolRing(model);
            break;
        case PropModel::BoostPadArrows:
            BuildBoostPadArrows(model);
            break;
        case PropModel::ExplosiveBarrel:
            BuildExplosiveBarrel(model);
            break;
        case PropModel::FinishFlagPole:
            BuildFinishFlagPole(model);
            break;
        case PropModel::PrizeChest:
            BuildPrizeChest(model);
            break;
    }
    // The assembly is only needed up to here: Build merges the parts into a mesh of the child's
    // own.
    return model.Build(parent);
}

}  // namespace content
