#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Mesh;

// The meshes' GPU copies: one vertex array with its buffers per mesh,
// uploaded on first use and again after Mesh::MarkChanged. Copies not drawn
// for a while are freed, so destroyed meshes do not hold GPU memory.
class GpuMeshCache {
public:
    struct Entry {
        unsigned int vertexArray = 0;
        unsigned int vertexBuffer = 0;
        unsigned int indexBuffer = 0;
        int indexCount = 0;
        uint64_t identity = 0;
        uint64_t version = 0;
        uint64_t lastUsedFrame = 0;
    };

    GpuMeshCache() = default;
    GpuMeshCache(const GpuMeshCache&) = delete;
    GpuMeshCache& operator=(const GpuMeshCache&) = delete;
    ~GpuMeshCache();

    // The mesh's GPU copy, current as of this frame.
    const Entry& Prepare(const Mesh& mesh, uint64_t frame);
    void ReleaseUnused(uint64_t frame);

private:
    void Upload(const Mesh& mesh, Entry& entry);

    std::unordered_map<const Mesh*, Entry> m_entries;
    std::vector<float> m_staging;  // reused between uploads
};

}  // namespace engine
