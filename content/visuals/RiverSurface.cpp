/*
 * Computes a small grey ripple texture pixel by pixel and puts it on a material in the landscape's
 * water colour. Each call makes a new texture and material, so callers share neither.
 */
#include "content/visuals/RiverSurface.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/Texture.h"

namespace content {

namespace {

constexpr int kTextureSize = 64;
constexpr float kTrough = 0.82f;  // brightness between the ripples

// Maps a sine to 0..1, one wave per whole turn: 0 turns give 0.5, 0.25 give 1 and 0.75 give 0.
float Wave(float turns) {
    return 0.5f + 0.5f * std::sin(2.0f * engine::Mathf::PI * turns);
}

// Whole numbers of waves per repeat, so the texture tiles without a seam:
// wavy lines down the river crossed by slow bands, bright where both crest.
float Ripple(float u, float v) {
    const float lines = Wave(3.0f * u + 0.4f * std::sin(2.0f * engine::Mathf::PI * v));
    const float bands = Wave(2.0f * v + 0.3f * std::sin(4.0f * engine::Mathf::PI * u));
    // Cubing narrows the crests: a product of 0.5 drops to 0.125, while 1 stays 1.
    return std::pow(lines * bands, 3.0f);
}

std::shared_ptr<engine::Texture> RippleTexture() {
    auto texture = std::make_shared<engine::Texture>();
    texture->width = kTextureSize;
    texture->height = kTextureSize;
    texture->repeat = true;
    texture->pixels.resize(static_cast<size_t>(kTextureSize) * kTextureSize * 4);
    for (int y = 0; y < kTextureSize; ++y) {
        for (int x = 0; x < kTextureSize; ++x) {
            // Divided by the size, not the size less one: the last column is at 63/64 and the next
            // repeat's first column follows it evenly.
            const float u = static_cast<float>(x) / kTextureSize;
            const float v = static_cast<float>(y) / kTextureSize;
            // Stays within 0.82..1, so the grey levels run from 209 to 255.
            const float brightness = kTrough + (1.0f - kTrough) * Ripple(u, v);
            const auto level = static_cast<uint8_t>(std::lround(brightness * 255.0f));
            uint8_t* pixel = texture->Pixel(x, y);
            pixel[0] = pixel[1] = pixel[2] = level;
            pixel[3] = 255;
        }
    }
    return texture;
}

}  // namespace

std::shared_ptr<engine::Material> MakeRiverMaterial(const LandscapeLook& look) {
    auto material = std::make_shared<engine::Material>("River", look.water);
    material->texture = RippleTexture();
    return material;
}

}  // namespace content
