/*
 * Keeps a GL texture for each Texture drawn, found by its address, and one white pixel to stand in
 * for a null or unusable one. Prepare uploads when the entry is new or its identity or version
 * differs, then stamps it for ReleaseUnused. The white texture lies outside the map, so it lasts
 * until the destructor. Construction already calls GL and needs a current context.
 */
#include "engine/render/GpuTextureCache.h"

#include <epoxy/gl.h>

#include "engine/core/Log.h"
#include "engine/render/GlContext.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

constexpr uint64_t kUnusedFrames = 300;

// Smooth tiling textures are the scene's surfaces, seen ever smaller into
// the distance: they take mipmaps, so that a far pixel reads one small
// level's texels instead of skipping across the whole image (no shimmer, and
// far fewer cache misses). Interface images are drawn at their own size.
bool TakesMipmaps(bool smooth, bool repeat) {
    return smooth && repeat;
}

// Acts on the texture bound at the time. The minifying filter has to be set even without mipmaps:
// GL's default expects them, and a texture lacking them would be incomplete.
void SetSampling(bool smooth, bool repeat) {
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    TakesMipmaps(smooth, repeat) ? GL_LINEAR_MIPMAP_LINEAR : filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

void UploadPixels(int width, int height, const void* pixels) {
    // Rows follow each other without padding.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

bool HasMatchingPixels(const Texture& texture) {
    // Four bytes a pixel, so 2x3 needs 24. Widening before multiplying avoids int overflow for
    // large sizes.
    return texture.width > 0 && texture.height > 0 &&
           texture.pixels.size() ==
               static_cast<size_t>(texture.width) * static_cast<size_t>(texture.height) * 4;
}

}  // namespace

GpuTextureCache::GpuTextureCache() {
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &m_white);
    glBindTexture(GL_TEXTURE_2D, m_white);
    // Unsmoothed, so the single level is enough; repeating makes no difference to one pixel.
    SetSampling(false, true);
    UploadPixels(1, 1, white);
}

GpuTextureCache::~GpuTextureCache() {
    if (!GlContextExists()) {
        return;
    }
    for (auto& [texture, entry] : m_entries) {
        glDeleteTextures(1, &entry.name);
    }
    glDeleteTextures(1, &m_white);
}

unsigned int GpuTextureCache::Prepare(const Texture* texture, uint64_t frame) {
    if (texture == nullptr) {
        return m_white;
    }
    Entry& entry = m_entries[texture];
    if (entry.name == 0) {
        glGenTextures(1, &entry.name);
        Upload(*texture, entry);
    } else if (entry.identity != texture->uploadIdentity.value() || entry.version != texture->version) {
        Upload(*texture, entry);
    }
    entry.lastUsedFrame = frame;
    // An invalid entry keeps its name and its stamp, ready for a corrected version, while white is
    // drawn.
    return entry.valid ? entry.name : m_white;
}

void GpuTextureCache::Upload(const Texture& texture, Entry& entry) {
    // Recorded before the check, so a bad texture is not tried and logged again until it changes.
    entry.identity = texture.uploadIdentity.value();
    entry.version = texture.version;
    entry.valid = HasMatchingPixels(texture);
    if (!entry.valid) {
        Log::Warning("A texture of " + std::to_string(texture.width) + "x" + std::to_string(texture.height) +
                     " has " + std::to_string(texture.pixels.size()) + " bytes of pixels; it draws as white");
        return;
    }
    // Leaves this texture bound on the active unit. Sampling is set only here, so a change to
    // `smooth` or `repeat` shows after the next upload.
    glBindTexture(GL_TEXTURE_2D, entry.name);
    SetSampling(texture.smooth, texture.repeat);
    UploadPixels(texture.width, texture.height, texture.pixels.data());
    if (TakesMipmaps(texture.smooth, texture.repeat)) {
        // Built from level 0, so it has to follow the pixel upload.
        glGenerateMipmap(GL_TEXTURE_2D);
    }
}

void GpuTextureCache::ReleaseUnused(uint64_t frame) {
    std::erase_if(m_entries, [frame](auto& item) {
        // Unsigned as well: `frame` must not run behind the stamps.
        if (frame - item.second.lastUsedFrame <= kUnusedFrames) {
            return false;
        }
        glDeleteTextures(1, &item.second.name);
        return true;
    });
}

}  // namespace engine
