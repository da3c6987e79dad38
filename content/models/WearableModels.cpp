/*
 * Puts helmets and paddles together from simple shapes. The type picks the colours, each part
 * joins one ModelAssembly with its own place, turn and scale, and Build then hangs the result on
 * the parent. Golden and ordinary items share one shape and differ only in colour.
 */
#include "content/models/WearableModels.h"

#include "content/models/ModelAssembly.h"
#include "content/models/ModelShapes.h"
#include "engine/render/MeshBuilder.h"

namespace content {

namespace {

using engine::Color;
using engine::MeshBuilder;
using engine::Vector3;

constexpr Color kGold{1.00f, 0.78f, 0.15f, 1.0f};
constexpr Color kDarkGold{0.80f, 0.55f, 0.08f, 1.0f};
constexpr Color kHelmetRed{0.85f, 0.15f, 0.12f, 1.0f};
constexpr Color kHelmetStripe{0.95f, 0.95f, 0.93f, 1.0f};
constexpr Color kWood{0.72f, 0.52f, 0.30f, 1.0f};
constexpr Color kBladeWood{0.55f, 0.38f, 0.20f, 1.0f};
constexpr Color kGrip{0.12f, 0.12f, 0.14f, 1.0f};

struct HelmetColours {
    Color shell;
    Color stripe;
};
struct PaddleColours {
    Color shaft;
    Color blade;
};

HelmetColours ColoursOf(CustomHelmet::HelmetType type) {
    return type == CustomHelmet::HelmetType::Golden ? HelmetColours{kGold, kDarkGold}
                                                    : HelmetColours{kHelmetRed, kHelmetStripe};
}

PaddleColours ColoursOf(CustomPaddle::PaddleType type) {
    return type == CustomPaddle::PaddleType::Golden ? PaddleColours{kGold, kGold}
                                                    : PaddleColours{kWood, kBladeWood};
}

}  // namespace

void BuildHelmetModel(engine::GameObject& parent, CustomHelmet::HelmetType type) {
    constexpr float kRadius = 0.145f;
    const HelmetColours colours = ColoursOf(type);
    ModelAssembly model;
    // The ridge repeats this 0.13 in its x scale (0.13 / 0.145, about 0.9) and the 1.08 in its z
    // scale, so change them together or the ridge leaves the shell.
    model.Add(Dome(kRadius, 0.13f, 16, 5), colours.shell,
              Place({0.0f, -0.01f, 0.0f}, Vector3::zero, {1.0f, 1.0f, 1.08f}));
    // A ridge from brow to neck and a short visor at the front.
    model.Add(Tube(Arc(kRadius, 0.0f, 0.0f, 0.5f, 9), 0.015f, 6), colours.stripe,
              Place({0.0f, -0.01f, 0.0f}, {0.0f, 0.0f, 90.0f}, {0.13f / kRadius, 1.0f, 1.08f}));
    // A disc of radius 0.5 is 1 across, so the scale reads as its size: 0.2 wide and 0.12 deep.
    model.Add(MeshBuilder::Cylinder(0.5f, 0.012f, 14), colours.shell,
              Place({0.0f, -0.01f, kRadius * 0.9f}, {-8.0f, 0.0f, 0.0f}, {0.2f, 1.0f, 0.12f}));
    model.Build(parent);
}

void BuildPaddleModel(engine::GameObject& parent, CustomPaddle::PaddleType type) {
    constexpr float kLength = 2.1f;
    const PaddleColours colours = ColoursOf(type);
    ModelAssembly model;
    // The shaft is 1.8 long and ends at 0.9 on each side. The blades, centred at 0.85 and 0.42
    // long, run from 0.64 to 1.06, so they cover its ends.
    model.Add(MeshBuilder::Cylinder(0.022f, kLength - 0.3f, 8), colours.shaft,
              Place(Vector3::zero, {0.0f, 0.0f, 90.0f}));
    for (float side : {-1.0f, 1.0f}) {
        // Blades face the stroke (z), the two set at an angle to each other as touring paddles are.
        model.Add(MeshBuilder::Sphere(0.5f, 12, 8), colours.blade,
                  Place({side * (kLength * 0.5f - 0.2f), 0.0f, 0.0f}, {side * 30.0f, 0.0f, 0.0f},
                        {0.42f, 0.17f, 0.03f}));
        model.Add(MeshBuilder::Cylinder(0.027f, 0.14f, 8), kGrip,
                  Place({side * 0.24f, 0.0f, 0.0f}, {0.0f, 0.0f, 90.0f}));
    }
    model.Build(parent);
}

}  // namespace content
