/*
 * Paints two small textures pixel by pixel and lays each on a flat grid under the pad: opaque
 * chevrons, and a larger translucent halo slightly below them. BuildBoostPadLook pairs each
 * texture with a material and passes both to Marker, which makes the child object, its mesh and
 * the WaterMarker that scrolls the chevrons. Textures, meshes and materials are made anew for each
 * pad, so changing one pad's look leaves the others alone.
 */
#include "content/visuals/BoostPadLook.h"

#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/environment/WaterMarker.h"

namespace content {

namespace {

constexpr int kTextureSize = 64;
constexpr float kArrowLength = 1.5f;  // metres of pad per chevron
constexpr float kArrowSpeed = 1.6f;   // chevrons per second, forwards
constexpr float kHaloMargin = 0.9f;   // metres the halo reaches beyond the pad
constexpr float kPadLift = 0.07f;     // metres above the waves
constexpr float kHaloLift = 0.04f;    // under the pad, so the pad covers its middle
const engine::Color kBase{0.95f, 0.45f, 0.08f, 1.0f};
const engine::Color kArrow{1.0f, 0.97f, 0.55f, 1.0f};
const engine::Color kHalo{1.0f, 0.80f, 0.25f, 0.55f};

// Writes four bytes in the order red, green, blue, alpha. Clamping comes before scaling, so a
// channel outside 0..1 cannot wrap round in the byte; an alpha of 0.55 becomes 140.
void Put(engine::Texture& texture, int x, int y, const engine::Color& colour) {
    uint8_t* pixel = texture.Pixel(x, y);
    const float channels[] = {colour.r, colour.g, colour.b, colour.a};
    for (int i = 0; i < 4; ++i) {
        pixel[i] = static_cast<uint8_t>(std::lround(engine::Mathf::Clamp01(channels[i]) * 255.0f));
    }
}

engine::Texture BlankTexture() {
    engine::Texture texture;
    texture.width = kTextureSize;
    texture.height = kTextureSize;
    texture.pixels.assign(static_cast<size_t>(kTextureSize) * kTextureSize * 4, 0);
    return texture;
}

// Samples at the pixel's centre, so 0 gives 0.0078 and 63 gives 0.9922. The two ends mirror each
// other, which keeps the patterns symmetric.
float Coordinate(int pixel) {
    return (static_cast<float>(pixel) + 0.5f) / static_cast<float>(kTextureSize);
}

// Alpha fading from the middle out to the edges: the halo's glow.
engine::Texture HaloTexture() {
    engine::Texture texture = BlankTexture();
    for (int y = 0; y < kTextureSize; ++y) {
        for (int x = 0; x < kTextureSize; ++x) {
            const float edge = std::min(std::min(Coordinate(x), 1.0f - Coordinate(x)),
                                        std::min(Coordinate(y), 1.0f - Coordinate(y)));
            engine::Color colour = kHalo;
            // Full strength from a quarter of the texture inwards: an edge distance of 0.125 gives
            // half of the halo's alpha, 0.25 or more gives all of it.
            colour.a *= engine::Mathf::Clamp01(edge * 4.0f);
            Put(texture, x, y, colour);
        }
    }
    return texture;
}

std::shared_ptr<engine::Material> MarkerMaterial(const char* name, engine::Texture texture,
                                                 bool transparent) {
    auto material = std::make_shared<engine::Material>(name);
    material->texture = std::make_shared<engine::Texture>(std::move(texture));
    material->EnableKeyword("UNLIT");
    if (transparent) {
        material->renderQueue = engine::Material::kTransparentQueue;
    }
    return material;
}

WaterMarker& Marker(engine::GameObject& pad, const char* name, float width, float length,
                    std::shared_ptr<engine::Material> material, float lift) {
    engine::GameObject& marker = engine::GameObject::Create(name, pad.transform());
    marker.transform().SetLocalPosition({0.0f, lift, 0.0f});
    // One row of cells for each started metre, and at least two, so a longer pad has more vertices
    // along it: 4.5 m gives 5 rows.
    const int cellsAlong = std::max(2, static_cast<int>(std::ceil(length / 1.0f)));
    marker.AddComponent<engine::MeshFilter>().SetSharedMesh(
        std::make_shared<engine::Mesh>(engine::MeshBuilder::Grid(width, length, 2, cellsAlong)));
    marker.AddComponent<engine::MeshRenderer>().SetMaterial(std::move(material));
    return marker.AddComponent<WaterMarker>();
}

}  // namespace

engine::Texture BoostArrowTexture() {
    engine::Texture texture = BlankTexture();
    // Needed because the pad tiles and scrolls this texture, which takes v outside 0..1.
    texture.repeat = true;
    for (int y = 0; y < kTextureSize; ++y) {
        for (int x = 0; x < kTextureSize; ++x) {
            const float u = Coordinate(x);
            const float across = std::abs(u - 0.5f);
            // Adding the distance from the centre line bends straight bands into chevrons. The
            // band's middle is where the phase is 0.5: at v = 0.5 on the centre line, but at v =
            // 0.23 when 0.3 to the side, so the tip points to +v.
            const float phase = Coordinate(y) + across * 0.9f;
            // Only the fraction of the phase counts, so a band running off one end continues at
            // the other and the tiles join without a seam.
            const float band = std::abs(phase - std::floor(phase) - 0.5f);
            const bool arrow = band < 0.16f && across < 0.36f;
            const bool rim = across > 0.44f;
            Put(texture, x, y, arrow || rim ? kArrow : kBase);
        }
    }
    return texture;
}

void BuildBoostPadLook(engine::GameObject& pad, const engine::Vector3& size) {
    auto arrows = MarkerMaterial("BoostPadArrows", BoostArrowTexture(), false);
    // One tile holds one chevron, so a 6 m pad shows 4. This has to be set before the call below
    // moves `arrows` away and leaves it null.
    arrows->textureScale = {1.0f, size.z / kArrowLength};
    Marker(pad, "BoostPadArrows", size.x, size.z, std::move(arrows), kPadLift).m_scrollSpeed = {0.0f,
                                                                                                -kArrowSpeed};
    // The margin is added on both sides: a 3 x 6 m pad gets a halo of 4.8 x 7.8 m.
    Marker(pad, "BoostPadGlow", size.x + 2.0f * kHaloMargin, size.z + 2.0f * kHaloMargin,
           MarkerMaterial("BoostPadGlow", HaloTexture(), true), kHaloLift);
}

}  // namespace content
