/*
 * Builds the model of each boat type and reports its size on the water. The table kDesigns pairs a
 * footprint with a builder function; BuildBoatModel looks the type up, lets the builder fill a
 * ModelAssembly with coloured parts and then attaches the result to the parent. Builders work in
 * metres with x across, y up and the bow towards +z, and take their main dimensions from the
 * footprint, so the size reported by BoatModelFootprint and the shape drawn come from the same
 * entry.
 */
#include "content/models/BoatModels.h"

#include <array>
#include <cmath>

#include "content/models/ModelAssembly.h"
#include "content/models/ModelShapes.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshBuilder.h"

namespace content {

namespace {

using engine::Color;
using engine::MeshBuilder;
using engine::Vector3;
using BoatType = CustomBoat::BoatType;

constexpr Color kYellow{0.98f, 0.82f, 0.10f, 1.0f};
constexpr Color kRed{0.88f, 0.18f, 0.16f, 1.0f};
constexpr Color kBlue{0.20f, 0.50f, 0.88f, 1.0f};
constexpr Color kWhite{0.95f, 0.95f, 0.93f, 1.0f};
constexpr Color kOrange{0.97f, 0.45f, 0.12f, 1.0f};
constexpr Color kCockpit{0.08f, 0.08f, 0.10f, 1.0f};
constexpr Color kBark{0.40f, 0.26f, 0.13f, 1.0f};
constexpr Color kHeartwood{0.80f, 0.64f, 0.42f, 1.0f};
constexpr Color kPlank{0.72f, 0.55f, 0.33f, 1.0f};
constexpr Color kDarkPlank{0.55f, 0.40f, 0.22f, 1.0f};
constexpr Color kSail{0.93f, 0.90f, 0.80f, 1.0f};
constexpr Color kRubber{0.22f, 0.23f, 0.26f, 1.0f};
constexpr Color kDuckYellow{1.00f, 0.86f, 0.05f, 1.0f};
constexpr Color kUnicornWhite{0.98f, 0.94f, 0.98f, 1.0f};
constexpr Color kPink{0.96f, 0.55f, 0.80f, 1.0f};
constexpr Color kGold{1.00f, 0.78f, 0.15f, 1.0f};
constexpr Color kMattressBlue{0.30f, 0.72f, 0.95f, 1.0f};
constexpr Color kMattressPale{0.70f, 0.90f, 1.00f, 1.0f};
constexpr Color kCanoeRed{0.62f, 0.22f, 0.12f, 1.0f};
constexpr Color kCanoeInside{0.30f, 0.15f, 0.08f, 1.0f};
constexpr Color kBananaYellow{1.00f, 0.92f, 0.30f, 1.0f};
constexpr Color kBananaTip{0.35f, 0.25f, 0.10f, 1.0f};

// The turn about x that lays a shape standing on y along z.
constexpr Vector3 kAlongZ{90.0f, 0.0f, 0.0f};
// Turns a shape standing on y about z, so that it lies across the boat.
constexpr Vector3 kAlongX{0.0f, 0.0f, 90.0f};

// A flat elliptical patch on top of a hull (a cockpit, a hatch, an inside).
void AddPatch(ModelAssembly& model, const Vector3& at, float width, float length, const Color& color) {
    // The cylinder is 1 m across before scaling, so `width` and `length` are the finished size in
    // metres. Its height stays at 0.02, which puts the top 0.01 above `at`.
    model.Add(MeshBuilder::Cylinder(0.5f, 0.02f, 20), color, Place(at, Vector3::zero, {width, 1.0f, length}));
}

// AddKayak lofts this shape and BuildStripedKayak measures its bands on it. Both must use the same
// numbers, or the bands would sink into the hull or float off it.
HullShape KayakHull(const BoatFootprint& size) {
    return {size.length, size.width, 0.32f, 0.07f, 0.7f};
}

// The cockpit has a fixed size whatever the footprint. Its dark patch reaches 0.22 by 0.39 from
// the middle, just short of the rim's centre line at 0.23 by 0.4, so the patch's edge is hidden
// inside the 0.03 thick rim.
void AddKayak(ModelAssembly& model, const BoatFootprint& size, const Color& hull) {
    model.Add(Loft(HullRings(KayakHull(size))), hull);
    model.Add(ClosedTube(Ellipse(0.23f, 0.4f, 0.155f), 0.03f, 6), kCockpit, Place({0.0f, 0.0f, -0.05f}));
    AddPatch(model, {0.0f, 0.165f, -0.05f}, 0.44f, 0.78f, kCockpit);
}

void BuildYellowKayak(ModelAssembly& model, const BoatFootprint& size) {
    AddKayak(model, size, kYellow);
}

// White bands a little proud of the hull around it.
void BuildStripedKayak(ModelAssembly& model, const BoatFootprint& size) {
    AddKayak(model, size, kRed);
    const HullShape hull = KayakHull(size);
    // Positions along the hull run from -1 at the stern to 1 at the bow, so each band covers 0.08
    // of that range.
    for (float along : {-0.7f, -0.45f, 0.45f, 0.7f}) {
        LoftRing back = HullRing(hull, along - 0.04f);
        LoftRing front = HullRing(hull, along + 0.04f);
        // Goes through pointers so that the two rings themselves grow; a list of copies would
        // leave them unchanged. Without the extra 6 mm the band and the hull would share one
        // surface and flicker.
        for (LoftRing* ring : {&back, &front}) {
            ring->halfWidth += 0.006f;
            ring->halfHeight += 0.006f;
        }
        model.Add(Loft({back, front}, 12), kWhite);
    }
}

// A touring kayak: a hatch on the foredeck and a rudder at the stern.
void BuildLongKayak(ModelAssembly& model, const BoatFootprint& size) {
    AddKayak(model, size, kBlue);
    AddPatch(model, {0.0f, 0.15f, size.length * 0.25f}, 0.3f, 0.4f, kCockpit);
    // At a length of 3.4 the rudder is centred at z = -1.68 and reaches from -1.76 to -1.60, so it
    // overlaps the stern's end instead of hanging behind it.
    model.Add(MeshBuilder::Box({0.03f, 0.22f, 0.16f}), kCockpit,
              Place({0.0f, -0.05f, -size.length * 0.5f + 0.02f}));
}

// Orange with four white bands, as rescue rings are painted.
void BuildLifeSaver(ModelAssembly& model, const BoatFootprint& size) {
    const float tube = size.width * 0.14f;
    // Taking the tube off the radius keeps the ring's outer edge on the footprint: at a width of
    // 1.2, 0.432 + 0.168 = 0.6.
    const float radius = size.width * 0.5f - tube;
    model.Add(MeshBuilder::Torus(radius, tube, 28, 10), kOrange);
    for (int band = 0; band < 4; ++band) {
        // Measured in parts of a full turn. Each band covers an eighth, or 45 degrees, and the
        // next starts a quarter turn on, so white and orange alternate in equal lengths. The 4%
        // thicker tube keeps the white outside the orange.
        const float from = 0.0625f + static_cast<float>(band) * 0.25f;
        model.Add(Tube(Arc(radius, 0.0f, from, from + 0.125f, 6), tube * 1.04f, 10), kWhite);
    }
}

void BuildStandUpBoard(ModelAssembly& model, const BoatFootprint& size) {
    model.Add(MeshBuilder::Cylinder(0.5f, 0.1f, 28), kWhite,
              Place({0.0f, 0.02f, 0.0f}, Vector3::zero, {size.width, 1.0f, size.length}));
    AddPatch(model, {0.0f, 0.07f, 0.0f}, size.width * 0.25f, size.length * 0.95f, kBlue);
    model.Add(MeshBuilder::Box({size.width * 0.7f, 0.02f, 0.7f}), kRubber, Place({0.0f, 0.075f, -0.1f}));
    model.Add(MeshBuilder::Box({0.02f, 0.16f, 0.22f}), kRubber, Place({0.0f, -0.1f, -size.length * 0.4f}));
}

// Floats low: most of a log is under water, the paddler sits astride it.
void BuildLog(ModelAssembly& model, const BoatFootprint& size) {
    const float radius = size.width * 0.5f;
    // Puts the log's top at 0.08 whatever its radius. At a width of 0.6 the centre lies at -0.22
    // and the underside at -0.52.
    const Vector3 centre{0.0f, 0.08f - radius, 0.0f};
    model.Add(MeshBuilder::Cylinder(radius, size.length, 14), kBark, Place(centre, kAlongZ));
    for (float end : {-1.0f, 1.0f}) {
        // The cut faces are a little smaller than the log, leaving a ring of bark, and stick out
        // 0.01 m past its ends so that they cover the bark there.
        model.Add(MeshBuilder::Cylinder(radius * 0.85f, 0.02f, 14), kHeartwood,
                  Place(centre + Vector3(0.0f, 0.0f, end * size.length * 0.5f), kAlongZ));
    }
    // Each branch stub is centred about 0.92 of the radius from the log's axis, just under the
    // bark, so its lower half is buried and no gap shows at its foot.
    model.Add(
        MeshBuilder::Cylinder(0.05f, 0.35f, 6), kBark,
        Place(centre + Vector3(radius * 0.6f, radius * 0.7f, size.length * 0.25f), {0.0f, 0.0f, -35.0f}));
    model.Add(
        MeshBuilder::Cylinder(0.04f, 0.25f, 6), kBark,
        Place(centre + Vector3(-radius * 0.6f, radius * 0.7f, -size.length * 0.3f), {20.0f, 0.0f, 35.0f}));
}

// Planks side by side on two cross beams, a mast with a sail at the bow.
void BuildCastAway(ModelAssembly& model, const BoatFootprint& size) {
    constexpr int kPlanks = 5;
    const float plankWidth = size.width / kPlanks;
    for (int i = 0; i < kPlanks; ++i) {
        // Centres of equal strips across the width: at 1.1 each strip is 0.22 and the centres run
        // from -0.44 to 0.44. The planks fill 92% of a strip, which leaves the gaps between them.
        const float x = (static_cast<float>(i) + 0.5f) * plankWidth - size.width * 0.5f;
        // Even planks are the long ones, and with an odd number of planks both outer ones are
        // long, so the raft stays symmetrical.
        const float length = size.length * (i % 2 == 0 ? 1.0f : 0.92f);
        model.Add(MeshBuilder::Box({plankWidth * 0.92f, 0.1f, length}), i % 2 == 0 ? kPlank : kDarkPlank,
                  Place({x, -0.02f, 0.0f}));
    }
    for (float z : {-0.3f, 0.3f}) {
        // The beams' tops at -0.06 reach 0.01 into the planks, whose undersides are at -0.07. They
        // also stick out past the planks, by 2% of the width on each side.
        model.Add(MeshBuilder::Box({size.width * 1.04f, 0.06f, 0.14f}), kBark,
                  Place({0.0f, -0.09f, z * size.length}));
    }
    const float mastZ = size.length * 0.32f;
    model.Add(MeshBuilder::Cylinder(0.04f, 1.6f, 8), kBark, Place({0.0f, 0.8f, mastZ}));
    model.Add(MeshBuilder::Box({0.9f, 0.85f, 0.02f}), kSail, Place({0.0f, 1.0f, mastZ + 0.05f}));
    model.Add(MeshBuilder::Box({0.22f, 0.12f, 0.01f}), kRed, Place({0.12f, 1.55f, mastZ}));
}

// A round tube around a floor, a seat plank and an outboard motor.
void BuildRubberBoat(ModelAssembly& model, const BoatFootprint& size) {
    const float tube = 0.16f;
    // The half sizes describe the tube's centre line, so that its outer edge meets the footprint.
    const float halfWidth = size.width * 0.5f - tube;
    const float halfLength = size.length * 0.5f - tube;
    model.Add(ClosedTube(Ellipse(halfWidth, halfLength, 0.02f, 28), tube, 10), kRubber);
    model.Add(ClosedTube(Ellipse(halfWidth + tube * 0.6f, halfLength + tube * 0.6f, 0.06f, 28), 0.035f, 5),
              kOrange);
    // The floor reaches 10% past the tube's centre line, so its edge disappears under the tube and
    // leaves no gap around it.
    model.Add(MeshBuilder::Cylinder(0.5f, 0.04f, 20), kCockpit,
              Place({0.0f, -0.1f, 0.0f}, Vector3::zero, {halfWidth * 2.2f, 1.0f, halfLength * 2.2f}));
    model.Add(MeshBuilder::Box({halfWidth * 2.0f, 0.04f, 0.25f}), kYellow, Place({0.0f, 0.06f, -0.35f}));
    model.Add(MeshBuilder::Box({0.18f, 0.3f, 0.2f}), kCockpit, Place({0.0f, 0.12f, -halfLength - 0.02f}));
}

void BuildRubberDuck(ModelAssembly& model, const BoatFootprint& size) {
    model.Add(MeshBuilder::Sphere(0.5f, 18, 12), kDuckYellow,
              Place({0.0f, -0.1f, -0.12f}, Vector3::zero, {size.width, 0.6f, size.length * 0.84f}));
    // The head's centre is 0.45 up with a radius of 0.3, so its lower part sinks into the body,
    // whose top is at 0.2.
    const Vector3 head{0.0f, 0.45f, size.length * 0.25f};
    model.Add(MeshBuilder::Sphere(0.3f, 16, 10), kDuckYellow, Place(head));
    model.Add(MeshBuilder::Sphere(0.5f, 12, 8), kOrange,
              Place(head + Vector3(0.0f, -0.04f, 0.3f), {-10.0f, 0.0f, 0.0f}, {0.3f, 0.1f, 0.32f}));
    for (float side : {-1.0f, 1.0f}) {
        // The eyes' centres lie about 0.29 from the head's centre, just inside its 0.3 radius, so
        // most of the front half of each eye shows.
        model.Add(MeshBuilder::Sphere(0.04f, 8, 6), kCockpit,
                  Place(head + Vector3(side * 0.14f, 0.1f, 0.23f)));
    }
    model.Add(MeshBuilder::Sphere(0.5f, 10, 8), kDuckYellow,
              Place({0.0f, 0.12f, -size.length * 0.44f}, {-35.0f, 0.0f, 0.0f}, {0.4f, 0.22f, 0.3f}));
}

// A swim ring with the unicorn's neck and head at the front.
void BuildUnicorn(ModelAssembly& model, const BoatFootprint& size) {
    const float tube = 0.14f;
    const float ringZ = -0.15f;
    model.Add(MeshBuilder::Torus(size.width * 0.5f - tube, tube, 28, 10), kUnicornWhite,
              Place({0.0f, 0.0f, ringZ}));
    // Starts inside the ring's tube, so the neck grows out of it without a seam. The ring sits
    // 0.15 behind the middle to leave room for the head within the length.
    const Vector3 neckBase{0.0f, 0.05f, ringZ + size.width * 0.45f};
    const Vector3 head{0.0f, 0.65f, size.length * 0.5f - 0.28f};
    model.Add(Tube({neckBase, neckBase + Vector3(0.0f, 0.35f, 0.12f), head}, 0.12f, 10), kUnicornWhite);
    model.Add(MeshBuilder::Sphere(0.5f, 14, 10), kUnicornWhite,
              Place(head + Vector3(0.0f, 0.0f, 0.08f), {15.0f, 0.0f, 0.0f}, {0.26f, 0.26f, 0.44f}));
    // Two rings, the second of no size, make a cone along z; the turn of -65 degrees about x then
    // points it up and slightly forward.
    const std::vector<LoftRing> horn{{{0.0f, 0.0f, 0.0f}, 0.05f, 0.05f}, {{0.0f, 0.0f, 0.34f}, 0.0f, 0.0f}};
    model.Add(Loft(horn, 8), kGold, Place(head + Vector3(0.0f, 0.12f, 0.05f), {-65.0f, 0.0f, 0.0f}));
    for (int i = 0; i < 4; ++i) {
        // Runs from 0 at the neck's base to 1 at the head, with the last ball exactly at the
        // head's end. The offset moves the mane up and behind the neck.
        const float t = static_cast<float>(i) / 3.0f;
        model.Add(MeshBuilder::Sphere(0.07f, 8, 6), kPink,
                  Place(Vector3::Lerp(neckBase, head, t) + Vector3(0.0f, 0.06f, -0.1f)));
    }
    // The tail begins inside the back of the ring, rises as it goes and ends 0.05 short of the
    // footprint's stern end.
    model.Add(Tube({{0.0f, 0.05f, ringZ - size.width * 0.45f},
                    {0.0f, 0.2f, ringZ - size.width * 0.55f},
                    {0.0f, 0.35f, -size.length * 0.5f + 0.05f}},
                   0.06f, 8),
              kPink);
    for (float side : {-1.0f, 1.0f}) {
        model.Add(MeshBuilder::Sphere(0.03f, 8, 6), kCockpit,
                  Place(head + Vector3(side * 0.12f, 0.05f, 0.2f)));
    }
}

// Air chambers side by side with a pillow across the head end.
void BuildAirMattress(ModelAssembly& model, const BoatFootprint& size) {
    constexpr int kChambers = 5;
    // Each chamber is two radii wide, so five of them side by side fill the width exactly: 0.075
    // each at a width of 0.75.
    const float radius = size.width / (kChambers * 2.0f);
    const float pillowRadius = 0.12f;
    // The chambers give up the pillow's diameter of 0.24 and move back by its radius, so they stay
    // clear of the pillow at the head end while the whole keeps the footprint's length.
    const float chamberLength = size.length - pillowRadius * 2.0f;
    const float chamberZ = -pillowRadius;
    for (int i = 0; i < kChambers; ++i) {
        const float x = (static_cast<float>(i) * 2.0f + 1.0f) * radius - size.width * 0.5f;
        model.Add(MeshBuilder::Capsule(radius, chamberLength, 10, 6),
                  i % 2 == 0 ? kMattressBlue : kMattressPale, Place({x, -0.02f, chamberZ}, kAlongZ));
    }
    model.Add(MeshBuilder::Capsule(pillowRadius, size.width, 10, 6), kMattressBlue,
              Place({0.0f, 0.02f, size.length * 0.5f - pillowRadius}, kAlongX));
}

// An open canoe: the dark inside shows over the top of the hull, its high
// ends curve up, two thwarts cross it.
void BuildCanoe(ModelAssembly& model, const BoatFootprint& size) {
    const HullShape hull{size.length, size.width, 0.44f, 0.14f, 0.55f};
    model.Add(Loft(HullRings(hull, 15), 14), kCanoeRed, Place({0.0f, -0.07f, 0.0f}));
    // The inside is a flat patch laid over the hull, not a hollow. The patch and the thwarts have
    // fixed heights, 0.155 and 0.17, so a change to the hull's shape or its 0.07 drop has to be
    // carried over to them.
    AddPatch(model, {0.0f, 0.155f, 0.0f}, size.width * 0.86f, size.length * 0.78f, kCanoeInside);
    for (float z : {-0.25f, 0.25f}) {
        model.Add(MeshBuilder::Box({size.width * 0.84f, 0.03f, 0.12f}), kHeartwood,
                  Place({0.0f, 0.17f, z * size.length}));
    }
}

// Curved up at both ends, with brown tips and a stalk.
void BuildBanana(ModelAssembly& model, const BoatFootprint& size) {
    const HullShape fruit{size.length, size.width, size.width * 0.8f, 0.4f, 0.45f};
    const Vector3 centre{0.0f, -0.15f, 0.0f};
    model.Add(Loft(HullRings(fruit, 17), 10), kBananaYellow, Place(centre));
    for (float end : {-1.0f, 1.0f}) {
        // Asks the hull for its centre near each end, because the ends curve up and away from the
        // axis. Adding the same `centre` the fruit is placed with keeps the tips on it if it is
        // moved.
        const Vector3 tip = centre + HullRing(fruit, end * 0.97f).centre;
        model.Add(MeshBuilder::Sphere(0.05f, 8, 6), kBananaTip, Place(tip));
    }
    const Vector3 stalk = centre + HullRing(fruit, 1.0f).centre;
    model.Add(MeshBuilder::Cylinder(0.035f, 0.16f, 6), kBananaTip, Place(stalk, {60.0f, 0.0f, 0.0f}));
}

using Builder = void (*)(ModelAssembly&, const BoatFootprint&);

// The builder receives the footprint stored beside it, so a boat is resized by editing its entry;
// details with fixed sizes, such as the kayaks' cockpits, don't follow.
struct BoatDesign {
    BoatFootprint footprint;
    Builder build;
};

// In the order of CustomBoat::BoatType.
constexpr std::array<BoatDesign, CustomBoat::kBoatTypeCount> kDesigns = {{
    {{2.6f, 0.70f}, BuildYellowKayak},
    {{2.6f, 0.70f}, BuildStripedKayak},
    {{3.4f, 0.65f}, BuildLongKayak},
    {{1.2f, 1.20f}, BuildLifeSaver},
    {{3.0f, 0.80f}, BuildStandUpBoard},
    {{3.2f, 0.60f}, BuildLog},
    {{2.4f, 1.10f}, BuildCastAway},
    {{2.2f, 1.10f}, BuildRubberBoat},
    {{1.8f, 1.00f}, BuildRubberDuck},
    {{2.2f, 1.00f}, BuildUnicorn},
    {{1.9f, 0.75f}, BuildAirMattress},
    {{3.8f, 0.85f}, BuildCanoe},
    {{2.8f, 0.70f}, BuildBanana},
}};

// Indexes by the type's number without a range check. An entry missing from kDesigns would still
// compile and leave a null builder at the end, so a new boat type needs its entry in the matching
// place.
const BoatDesign& Design(BoatType type) {
    return kDesigns[static_cast<size_t>(type)];
}

}  // namespace

// Reads the table alone, so a boat's size can be had without building its model.
BoatFootprint BoatModelFootprint(BoatType type) {
    return Design(type).footprint;
}

// Parts gather in the local assembly first; the parent is touched just once, by the final Build.
void BuildBoatModel(engine::GameObject& parent, BoatType type) {
    const BoatDesign& design = Design(type);
    ModelAssembly model;
    design.build(model, design.footprint);
    model.Build(parent);
}

}  // namespace content
