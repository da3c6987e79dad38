/*
 * Builds the paddler as a small tree of nodes, each drawing its own merged mesh so that it can be
 * moved separately. The head and arms hang on the torso and follow it when it turns, while the
 * legs and the two blade points hang on the paddler's own object and stay still. The helmet and
 * paddle nodes sit under the head and arms, so whatever is attached there moves with them.
 */
#include "content/models/PaddlerModel.h"

#include "content/models/ModelAssembly.h"
#include "content/models/ModelShapes.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshBuilder.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::MeshBuilder;
using engine::Vector3;

constexpr Color kSkin{0.96f, 0.76f, 0.60f, 1.0f};
constexpr Color kShirt{0.15f, 0.35f, 0.75f, 1.0f};
constexpr Color kVest{0.98f, 0.55f, 0.10f, 1.0f};
constexpr Color kTrousers{0.20f, 0.22f, 0.28f, 1.0f};
constexpr Color kEyes{0.08f, 0.08f, 0.10f, 1.0f};

// Relative to the torso, so at rest the head's centre is 0.08 + 0.52 = 0.60 above the seat.
constexpr Vector3 kHeadRest{0.0f, 0.52f, 0.0f};
// The midpoint between the hands, relative to the arms node. The arms and the paddle node both use
// it, which keeps the paddle in line with the hands.
constexpr Vector3 kHandsFromShoulders{0.0f, -0.1f, 0.3f};
constexpr float kShoulderHalfWidth = 0.17f;
constexpr float kHandHalfWidth = 0.22f;
// Beside the boat, level with the seat, a little ahead of the paddler.
constexpr Vector3 kBladeInWater{0.9f, 0.0f, 0.2f};

GameObject& Node(const char* name, engine::Transform& parent, const Vector3& at) {
    GameObject& node = GameObject::Create(name, parent);
    node.transform().SetLocalPosition(at);
    return node;
}

void DrawLegs(GameObject& legs) {
    ModelAssembly model;
    // A sphere of radius 0.5 is 1 across, so the scale reads directly as the hips' width, height
    // and depth.
    model.Add(MeshBuilder::Sphere(0.5f, 12, 8), kTrousers,
              Place({0.0f, 0.06f, 0.0f}, Vector3::zero, {0.3f, 0.16f, 0.24f}));
    for (float side : {-1.0f, 1.0f}) {
        // The quarter turn about x lays the upright capsule along z, making a leg stretched out
        // forward.
        model.Add(MeshBuilder::Capsule(0.07f, 0.58f, 10, 6), kTrousers,
                  Place({side * 0.09f, 0.06f, 0.26f}, {90.0f, 0.0f, 0.0f}));
    }
    model.Draw(legs);
}

void DrawBody(GameObject& torso) {
    ModelAssembly model;
    model.Add(MeshBuilder::Capsule(0.13f, 0.48f, 12, 8), kShirt, Place({0.0f, 0.22f, 0.0f}));
    // At 0.3 wide, the vest stands out at the sides of the shirt, which is 0.26 wide.
    model.Add(MeshBuilder::Sphere(0.5f, 12, 8), kVest,
              Place({0.0f, 0.24f, 0.005f}, Vector3::zero, {0.3f, 0.32f, 0.25f}));
    model.Add(MeshBuilder::Cylinder(0.05f, 0.1f, 8), kSkin, Place({0.0f, 0.44f, 0.0f}));
    model.Draw(torso);
}

void DrawHead(GameObject& head) {
    ModelAssembly model;
    model.Add(MeshBuilder::Sphere(0.12f, 14, 10), kSkin);
    for (float side : {-1.0f, 1.0f}) {
        // The eye's centre is about 0.119 from the head's, just under the skin at 0.12, so roughly
        // half of it bulges out.
        model.Add(MeshBuilder::Sphere(0.018f, 6, 4), kEyes, Place({side * 0.045f, 0.02f, 0.108f}));
    }
    model.Add(MeshBuilder::Sphere(0.022f, 6, 4), kSkin, Place({0.0f, -0.01f, 0.12f}));
    model.Draw(head);
}

void DrawArms(GameObject& arms) {
    ModelAssembly model;
    for (float side : {-1.0f, 1.0f}) {
        const Vector3 shoulder{side * kShoulderHalfWidth, 0.0f, 0.0f};
        const Vector3 hand = kHandsFromShoulders + Vector3(side * kHandHalfWidth, 0.0f, 0.0f);
        // The elbow is the middle of the arm pushed outwards and down: on the right, (0.195,
        // -0.05, 0.15) becomes (0.255, -0.11, 0.15).
        const Vector3 elbow = (shoulder + hand) * 0.5f + Vector3(side * 0.06f, -0.06f, 0.0f);
        model.Add(Tube({shoulder, elbow, hand}, 0.045f, 8), kShirt);
        // The spheres at shoulder and hand are slightly thicker than the sleeve and cover the
        // tube's open ends.
        model.Add(MeshBuilder::Sphere(0.05f, 8, 6), kShirt, Place(shoulder));
        model.Add(MeshBuilder::Sphere(0.05f, 8, 6), kSkin, Place(hand));
    }
    model.Draw(arms);
}

}  // namespace

PaddlerRig BuildPaddlerModel(GameObject& paddler) {
    GameObject& legs = Node("Legs", paddler.transform(), Vector3::zero);
    DrawLegs(legs);
    // The path constant can serve as the name because it has a single segment. The head and arms
    // below use the last segment of their paths; the names and paths must change together or the
    // clips lose their nodes.
    GameObject& torso = Node(kPaddlerTorsoPath, paddler.transform(), kPaddlerTorsoRest);
    DrawBody(torso);
    GameObject& head = Node("Head", torso.transform(), kHeadRest);
    DrawHead(head);
    GameObject& arms = Node("Arms", torso.transform(), kPaddlerArmsRest);
    DrawArms(arms);

    PaddlerRig rig;
    rig.helmetNode = &Node("HelmetNode", head.transform(), {0.0f, 0.03f, 0.0f}).transform();
    rig.paddleNode = &Node("PaddleNode", arms.transform(), kHandsFromShoulders).transform();
    // Negating x mirrors the right-hand point, giving (-0.9, 0, 0.2).
    rig.bladeLeft =
        &Node("BladeLeft", paddler.transform(), Vector3::Scale(kBladeInWater, {-1.0f, 1.0f, 1.0f}))
             .transform();
    rig.bladeRight = &Node("BladeRight", paddler.transform(), kBladeInWater).transform();
    return rig;
}

}  // namespace content
