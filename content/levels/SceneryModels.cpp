/*
 * Assembles scenery from simple shapes, sized, placed and tinted by draws from a seeded random
 * sequence. AddSceneryModel picks one builder, which works in a local space with the ground at y =
 * 0 and sends each piece through the placement matrix into `lit`; the lava crack also fills
 * `glowing`. The random sequence is shared state: adding, removing or reordering a draw changes
 * the pieces that follow, in this model and in later ones built from the same sequence. ReachOf
 * states each model's extent as a plain number, separate from the sizes in the builders, so the
 * two have to be changed together.
 */
#include "content/levels/SceneryModels.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/models/ModelShapes.h"
#include "engine/math/Mathf.h"
#include "engine/render/MeshBuilder.h"

namespace content {

namespace {

using engine::Color;
using engine::Matrix4x4;
using engine::Mesh;
using engine::MeshBuilder;
using engine::Vector3;

// Base tones. A builder uses one as it stands or passes it through Vary, which leaves the alpha
// alone.
constexpr Color kPalmBark{0.47f, 0.37f, 0.25f, 1.0f};
constexpr Color kFrond{0.22f, 0.52f, 0.16f, 1.0f};
constexpr Color kCoconut{0.36f, 0.25f, 0.12f, 1.0f};
constexpr Color kBark{0.36f, 0.25f, 0.15f, 1.0f};
constexpr Color kLeaves{0.18f, 0.42f, 0.14f, 1.0f};
constexpr Color kBushLeaves{0.26f, 0.50f, 0.18f, 1.0f};
constexpr Color kNeedles{0.13f, 0.30f, 0.21f, 1.0f};
constexpr Color kSnow{0.95f, 0.97f, 1.00f, 1.0f};
constexpr Color kIce{0.74f, 0.88f, 0.96f, 1.0f};
constexpr Color kBasalt{0.15f, 0.14f, 0.14f, 1.0f};
constexpr Color kLava{1.00f, 0.42f, 0.08f, 1.0f};
constexpr Color kScorch{0.08f, 0.06f, 0.05f, 1.0f};
constexpr Color kAsh{0.37f, 0.35f, 0.34f, 1.0f};
constexpr Color kReed{0.44f, 0.50f, 0.21f, 1.0f};
constexpr Color kBulrush{0.30f, 0.20f, 0.10f, 1.0f};
constexpr Color kDeadWood{0.38f, 0.34f, 0.30f, 1.0f};
constexpr Color kMurk{0.12f, 0.17f, 0.11f, 1.0f};
constexpr Color kMud{0.26f, 0.22f, 0.14f, 1.0f};
constexpr Color kLilyPad{0.25f, 0.45f, 0.18f, 1.0f};

// The same colour a little lighter or darker, so that neighbours differ.
Color Vary(const Color& color, SeededRandom& random, float amount = 0.12f) {
    // One draw scales all three channels, which keeps the hue. A channel that would pass 1 is
    // capped, so a bright colour such as kLava, whose red is already 1, changes only in its other
    // channels when it lightens.
    const float shade = random.Range(1.0f - amount, 1.0f + amount);
    return {std::min(color.r * shade, 1.0f), std::min(color.g * shade, 1.0f), std::min(color.b * shade, 1.0f),
            color.a};
}

// A closed cone standing on the xz plane with its tip up.
Mesh Cone(float radius, float height, int sides = 8) {
    constexpr Vector3 kUpright{-90.0f, 0.0f, 0.0f};
    // The loft runs along z: a ring of no radius closes the base, the next is the rim at the same
    // spot, and the last is the tip. Turning it by -90 degrees about x stands it up.
    const Mesh lying =
        Loft({{Vector3::zero, 0.0f, 0.0f}, {Vector3::zero, radius, radius}, {{0, 0, height}, 0, 0}}, sides);
    return MeshBuilder::Combine({{&lying, Place(Vector3::zero, kUpright)}});
}

// Degrees run from +z towards +x: 0 gives (0, y, radius) and 90 gives (radius, y, 0). That matches
// a turn about the vertical by the same angle, so a piece placed at Around(heading) and turned by
// `heading` points straight outwards.
Vector3 Around(float degrees, float radius, float y = 0.0f) {
    const float angle = degrees * engine::Mathf::Deg2Rad;
    return {std::sin(angle) * radius, y, std::cos(angle) * radius};
}

// Every draw below is its own statement or in a braced list, which C++
// evaluates in order: the pieces must not depend on a compiler's argument order.

// A random point on the ground within `radius` of the origin.
Vector3 Scatter(SeededRandom& random, float radius) {
    // The radius is drawn evenly, not the area, so points gather towards the middle.
    const float heading = random.Range(0.0f, 360.0f);
    return Around(heading, random.Range(0.0f, radius));
}

Vector3 Turned(SeededRandom& random, float maxDegrees = 360.0f) {
    return {0.0f, random.Range(0.0f, maxDegrees), 0.0f};
}

void AddPalm(const Matrix4x4& at, SeededRandom& random, ModelAssembly& lit) {
    const float height = random.Range(4.0f, 6.0f);
    const float lean = random.Range(0.3f, 1.0f);
    std::vector<Vector3> trunk;
    for (int i = 0; i <= 4; ++i) {
        const float t = static_cast<float>(i) / 4.0f;
        // Squaring t makes the trunk leave the ground upright and bend more towards the top. With
        // a lean of 0.8 it is 0.2 m out at half height and 0.8 m at the top.
        trunk.push_back({lean * t * t, height * t, 0.0f});
    }
    lit.Add(Tube(trunk, 0.16f, 7), Vary(kPalmBark, random), at);
    const Vector3 top = trunk.back();
    const Mesh frond = MeshBuilder::Sphere(1.0f, 5, 3);
    // One shade for the whole palm, from which each frond then strays a little. The other leafy
    // models do the same.
    const Color leaves = Vary(kFrond, random);
    for (int i = 0; i < 7; ++i) {
        // Fronds stand about 51 degrees apart, so a jitter of 15 either way still leaves at least
        // 21 degrees between neighbours.
        const float heading = static_cast<float>(i) * 360.0f / 7.0f + random.Range(-15.0f, 15.0f);
        // The flattened sphere reaches 1.1 m each way from its middle, about 1.0 m horizontally
        // once pitched by 25 degrees. With the middle 0.9 m out, the inner end just crosses the
        // trunk's axis, leaving no gap, and the outer end droops.
        lit.Add(
            frond, Vary(leaves, random, 0.08f),
            at * Place(top + Around(heading, 0.9f, -0.25f), {25.0f, heading, 0.0f}, {0.28f, 0.06f, 1.1f}));
    }
    const Mesh coconut = MeshBuilder::Sphere(0.13f, 5, 3);
    for (int i = 0; i < 3; ++i) {
        lit.Add(coconut, kCoconut, at * Place(top + Around(static_cast<float>(i) * 120.0f, 0.18f, -0.3f)));
    }
}

void AddBroadleafTree(const Matrix4x4& at, SeededRandom& random, ModelAssembly& lit) {
    const float height = random.Range(3.5f, 5.5f);
    const float crown = height * 0.3f;
    // Cylinders are centred on their middle, hence the lift by half their length. For a 5 m tree
    // the trunk ends at 3.5 m, which is the centre of a crown ball spanning 2 to 5 m, so its top
    // stays hidden.
    lit.Add(MeshBuilder::Cylinder(0.2f, height * 0.7f, 8), Vary(kBark, random),
            at * Place({0.0f, height * 0.35f, 0.0f}));
    const Mesh ball = MeshBuilder::Sphere(crown, 8, 5);
    const Color leaves = Vary(kLeaves, random);
    lit.Add(ball, leaves, at * Place({0.0f, height - crown, 0.0f}));
    for (int i = 0; i < 2; ++i) {
        const Vector3 side = Around(random.Range(0.0f, 360.0f), crown * 0.6f, height - crown * 1.4f);
        lit.Add(ball, Vary(leaves, random, 0.08f), at * Place(side, Vector3::zero, Vector3::one * 0.75f));
    }
}

void AddBush(const Matrix4x4& at, SeededRandom& random, ModelAssembly& lit) {
    const Color leaves = Vary(kBushLeaves, random);
    for (int i = 0; i < 3; ++i) {
        const float radius = random.Range(0.6f, 0.95f);
        const float height = radius * random.Range(0.9f, 1.2f);
        // The offset is at most 0.6 m and the radius at least that, so the domes overlap round the
        // middle and read as one bush.
        const Vector3 offset = Scatter(random, 0.6f);
        lit.Add(Dome(radius, height, 8, 3), Vary(leaves, random, 0.08f), at * Place(offset));
    }
}

void AddSnowyFir(const Matrix4x4& at, SeededRandom& random, ModelAssembly& lit) {
    const float height = random.Range(3.5f, 6.0f);
    lit.Add(MeshBuilder::Cylinder(0.15f, height * 0.3f, 6), kBark, at * Place({0.0f, height * 0.15f, 0.0f}));
    const Color needles = Vary(kNeedles, random);
    const float tier = height * 0.42f;
    for (int i = 0; i < 3; ++i) {
        // Tiers start at 0.18, 0.38 and 0.58 of the height and are 0.42 tall, so each overlaps the
        // next and the topmost tip lands exactly at `height`. The trunk, 0.3 tall, ends inside the
        // lowest tier.
        const float base = height * (0.18f + 0.2f * static_cast<float>(i));
        const float radius = height * (0.26f - 0.06f * static_cast<float>(i));
        lit.Add(Cone(radius, tier), needles, at * Place({0.0f, base, 0.0f}));
        // A smaller white cone over the tier's upper half, a hair wider.
        lit.Add(Cone(radius * 0.55f, tier * 0.5f), kSnow,
                at * Place({0.0f, base + tier * 0.5f + 0.03f, 0.0f}));
    }
}

void AddSnowBank(const Matrix4x4& at, SeededRandom& random, ModelAssembly& lit) {
    const Mesh drift = MeshBuilder::Sphere(1.0f, 8, 4);
    for (int i = 0; i < 2; ++i) {
        const float radius = random.Range(0.9f, 1.5f);
        const Vector3 offset = Scatter(random, 0.6f);
        // Centred on the ground, so only the upper half shows: a radius of 1.5 m gives a drift 0.6
        // m high.
        const Matrix4x4 placed = at * Place(offset, Turned(random), {radius, radius * 0.4f, radius * 1.5f});
        lit.Add(drift, Vary(kSnow, random, 0.03f), placed);
    }
}

void AddIceFloe(const Matrix4x4& at, SeededRandom& random, ModelAssembly& lit) {
    const Mesh slab = MeshBuilder::Box();
    for (int i = 0; i < 2; ++i) {
        const Vector3 tilt{random.Range(-20.0f, 20.0f), random.Range(0.0f, 360.0f),
                           random.Range(10.0f, 28.0f)};
        const Vector3 size{random.Range(1.0f, 1.6f), 0.25f, random.Range(0.8f, 1.3f)};
        // The slab's own heading also sets the direction of its offset; the first slab stays in
        // the middle and the second moves 0.4 m. The centre is only 0.2 m up, so a steep slab digs
        // in: 1.6 m wide at 28 degrees, its low edge drops 0.38 m.
        const Matrix4x4 placed = at * Place(Around(tilt.y, 0.4f * static_cast<float>(i), 0.2f), tilt, size);
        lit.Add(slab, Vary(kIce, random, 0.08f), placed);
    }
}

void AddBasaltColumns(const Matrix4x4& at, SeededRandom& random, ModelAssembly& lit) {
    // The cast drops the fraction: a draw of 0.5 gives 5 columns.
    const int count = 4 + static_cast<int>(random.Value() * 3.0f);
    for (int i = 0; i < count; ++i) {
        const float height = random.Range(1.2f, 4.0f);
        const float radius = random.Range(0.3f, 0.45f);
        const Vector3 foot = Scatter(random, 0.9f) + Vector3(0.0f, height * 0.5f, 0.0f);
        // A six-sided column looks the same after 60 degrees, so a wider range would add nothing.
        const Matrix4x4 placed = at * Place(foot, Turned(random, 60.0f));
        lit.Add(MeshBuilder::Cylinder(radius, height, 6), Vary(kBasalt, random, 0.25f), placed);
    }
}

// Glowing segments in a darker scorch, zigzagging across the x axis, standing
// proud enough to show on a slope.
void AddLavaCrack(const Matrix4x4& at, SeededRandom& random, ModelAssembly& lit, ModelAssembly& glowing) {
    const Mesh strip = MeshBuilder::Box();
    Vector3 from{-2.2f, 0.0f, 0.0f};
    for (int i = 0; i < 4; ++i) {
        // A heading of 90 runs along +x, so segments alternate round 125 and 55 degrees and keep
        // advancing along x while swinging from side to side.
        const float heading = 90.0f + (i % 2 == 0 ? 35.0f : -35.0f) + random.Range(-10.0f, 10.0f);
        const float length = random.Range(0.9f, 1.3f);
        const Vector3 to = from + Around(heading, length);
        const Vector3 middle = (from + to) * 0.5f;
        glowing.Add(
            strip, Vary(kLava, random, 0.08f),
            at * Place(middle + Vector3(0, 0.125f, 0), {0.0f, heading, 0.0f}, {0.22f, 0.25f, length}));
        // The scorch shares the segment's middle and heading but is wider and reaches 0.1 m past
        // each end. It is 0.12 m tall against the glow's 0.25 m, so the lava stands clear of it.
        lit.Add(
            strip, kScorch,
            at * Place(middle + Vector3(0, 0.06f, 0), {0.0f, heading, 0.0f}, {0.6f, 0.12f, length + 0.2f}));
        from = to;
    }
}

void AddAshMound(const Matrix4x4& at, SeededRandom& random, ModelAssembly& lit) {
    const Mesh heap = MeshBuilder::Sphere(1.0f, 8, 4);
    const float radius = random.Range(1.2f, 2.0f);
    const float height = random.Range(0.5f, 1.1f);
    lit.Add(heap, Vary(kAsh, random),
            at * Place(Vector3::zero, Vector3::zero, {radius, height, radius * 1.2f}));
    const float heading = random.Range(0.0f, 360.0f);
    // A smaller heap centred at 0.9 of the radius, so it straddles the big one's edge. For a
    // radius of 1.5 m it sits 1.35 m out and measures 0.54 by 0.36 by 0.63 m from its centre.
    lit.Add(
        heap, Vary(kAsh, random),
        at * Place(Around(heading, radius * 0.9f), Vector3::zero, Vector3{0.6f, 0.4f, 0.7f} * radius * 0.6f));
}

void AddReeds(const Matrix4x4& at, SeededRandom& random, ModelAssembly& lit) {
    const Mesh stalk = MeshBuilder::Box();
    const Mesh head = MeshBuilder::Cylinder(0.05f, 0.3f, 6);
    const int count = 9 + static_cast<int>(random.Value() * 6.0f);
    for (int i = 0; i < count; ++i) {
        const float height = random.Range(1.0f, 2.0f);
        const Vector3 offset = Scatter(random, 0.5f);
        // The lean belongs to this frame at the reed's foot. Stalk and head are both placed inside
        // it, so the head stays on the tip however the reed tilts.
        const Matrix4x4 foot =
            at * Place(offset, {random.Range(-9.0f, 9.0f), 0.0f, random.Range(-9.0f, 9.0f)});
        lit.Add(stalk, Vary(kReed, random, 0.2f),
                foot * Place({0.0f, height * 0.5f, 0.0f}, Vector3::zero, {0.05f, height, 0.05f}));
        // Every third reed, counting from the first, carries a head; it overlaps the stalk's tip
        // by 0.05 m so the two join.
        if (i % 3 == 0) {
            lit.Add(head, kBulrush, foot * Place({0.0f, height + 0.1f, 0.0f}));
        }
    }
}

void AddDeadTree(const Matrix4x4& at, SeededRandom& random, ModelAssembly& lit) {
    const float height = random.Range(3.0f, 5.0f);
    const Color wood = Vary(kDeadWood, random);
    const Matrix4x4 trunk =
        at * Place(Vector3::zero, {random.Range(-6.0f, 6.0f), 0.0f, random.Range(-6.0f, 6.0f)});
    lit.Add(MeshBuilder::Cylinder(0.18f, height, 7), wood, trunk * Place({0.0f, height * 0.5f, 0.0f}));
    for (int i = 0; i < 3; ++i) {
        const float length = random.Range(0.9f, 1.6f);
        const float forkHeight = height * random.Range(0.5f, 0.85f);
        // Steps of 120 degrees with up to 60 of jitter keep the forks at least 60 degrees apart.
        const float heading = static_cast<float>(i) * 120.0f + random.Range(0.0f, 60.0f);
        const float spread = random.Range(40.0f, 60.0f);
        // The fork's origin is on the trunk's axis. The turn applies outside the tilt, so the
        // branch tips over towards `heading`, and the half-length shift below keeps its lower end
        // on the trunk. Building on `trunk` makes the forks follow its lean.
        const Matrix4x4 fork = trunk * Place({0.0f, forkHeight, 0.0f}, {0.0f, heading, 0.0f}) *
                               Place(Vector3::zero, {spread, 0.0f, 0.0f});
        lit.Add(MeshBuilder::Cylinder(0.07f, length, 5), wood, fork * Place({0.0f, length * 0.5f, 0.0f}));
    }
}

void AddMurkyPool(const Matrix4x4& at, SeededRandom& random, ModelAssembly& lit) {
    const float radius = random.Range(1.3f, 2.1f);
    const Vector3 oval{1.0f, 1.0f, 0.7f};
    // The layers are stacked by millimetres so that no two tops share a plane: mud ends at 0.03 m,
    // water at 0.05 m, and the pads at 0.06 m.
    lit.Add(MeshBuilder::Cylinder(radius + 0.35f, 0.03f, 14), kMud,
            at * Place({0.0f, 0.015f, 0.0f}, Vector3::zero, oval));
    lit.Add(MeshBuilder::Cylinder(radius, 0.04f, 14), Vary(kMurk, random, 0.1f),
            at * Place({0.0f, 0.03f, 0.0f}, Vector3::zero, oval));
    const Mesh pad = MeshBuilder::Cylinder(0.25f, 0.01f, 8);
    for (int i = 0; i < 2; ++i) {
        lit.Add(pad, kLilyPad, at * Place(Around(random.Range(0.0f, 360.0f), radius * 0.5f, 0.055f)));
    }
}

}  // namespace

// Metres from the model's origin across the ground, taken from the largest sizes a builder can
// draw. A bush, for example, reaches 0.6 + 0.95 = 1.55 m, and a murky pool 2.1 + 0.35 = 2.45 m.
float ReachOf(SceneryModel model) {
    switch (model) {
        case SceneryModel::Palm:
            return 3.2f;
        case SceneryModel::BroadleafTree:
            return 2.5f;
        case SceneryModel::Bush:
            return 1.6f;
        case SceneryModel::SnowyFir:
            return 1.6f;
        case SceneryModel::SnowBank:
            return 2.9f;
        case SceneryModel::IceFloe:
            return 1.6f;
        case SceneryModel::BasaltColumns:
            return 1.4f;
        case SceneryModel::LavaCrack:
            return 2.7f;
        case SceneryModel::AshMound:
            return 3.1f;
        case SceneryModel::Reeds:
            return 0.9f;
        case SceneryModel::DeadTree:
            return 1.9f;
        case SceneryModel::MurkyPool:
            return 2.5f;
    }
    // A value outside the listed models has no reach, and AddSceneryModel adds nothing for it.
    return 0.0f;
}

void AddSceneryModel(SceneryModel model, const Matrix4x4& placement, SeededRandom& random, ModelAssembly& lit,
                     ModelAssembly& glowing) {
    switch (model) {
        case SceneryModel::Palm:
            return AddPalm(placement, random, lit);
        case SceneryModel::BroadleafTree:
            return AddBroadleafTree(placement, random, lit);
        case SceneryModel::Bush:
            return AddBush(placement, random, lit);
        case SceneryModel::SnowyFir:
            return AddSnowyFir(placement, random, lit);
        case SceneryModel::SnowBank:
            return AddSnowBank(placement, random, lit);
        case SceneryModel::IceFloe:
            return AddIceFloe(placement, random, lit);
        case SceneryModel::BasaltColumns:
            return AddBasaltColumns(placement, random, lit);
        case SceneryModel::LavaCrack:
            return AddLavaCrack(placement, random, lit, glowing);
        case SceneryModel::AshMound:
            return AddAshMound(placement, random, lit);
        case SceneryModel::Reeds:
            return AddReeds(placement, random, lit);
        case SceneryModel::DeadTree:
            return AddDeadTree(placement, random, lit);
        case SceneryModel::MurkyPool:
            return AddMurkyPool(placement, random, lit);
    }
}

// The boulder is centred on the placement's origin, not stood on it, so placed at ground level it
// is half buried. With a radius of 2 m it measures 2 m along x, 1.3 to 1.7 m up and 1.6 to 2 m
// along z from its centre, before turning.
void AddBoulder(float radius, const Matrix4x4& placement, const Color& color, SeededRandom& random,
                ModelAssembly& into) {
    // Squashed on two axes and turned about the vertical only, so no point
    // lies farther than `radius` from the centre.
    const Vector3 turn = Turned(random);
    const Vector3 shape = Vector3{1.0f, random.Range(0.65f, 0.85f), random.Range(0.8f, 1.0f)} * radius;
    into.Add(MeshBuilder::Sphere(1.0f, 6, 4), Vary(color, random, 0.15f),
             placement * Place(Vector3::zero, turn, shape));
}

}  // namespace content
