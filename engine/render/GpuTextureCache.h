#pragma once

#include <cstdint>
#include <unordered_map>

namespace engine {

struct Texture;

// The textures' GPU copies, uploaded on first use and again when their
// `version` changes; copies not used for a while are freed. A texture whose
// pixels do not match its size draws as plain white (logged once per version).
class GpuTextureCache {
public:
    GpuTextureCache();
    GpuTextureCache(const GpuTextureCache&) = delete;
    GpuTextureCache& operator=(const GpuTextureCache&) = delete;
    ~GpuTextureCache();

    // The GL name to bind for `texture`; the white texture for nullptr.
    unsigned int Prepare(const Texture* texture, uint64_t frame);
    unsigned int white() const { return m_white; }
    void ReleaseUnused(uint64_t frame);

private:
    struct Entry {
        unsigned int name = 0;
        uint64_t identity = 0;
        uint64_t version = 0;
        uint64_t lastUsedFrame = 0;
        bool valid = false;
    };

    static void Upload(const Texture& texture, Entry& entry);

    unsigned int m_white = 0;
    std::unordered_map<const Texture*, Entry> m_entries;
};

}  // namespace engine
