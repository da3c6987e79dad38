/*
 * Keeps a vertex array and two buffers for each mesh drawn, found by the mesh's address. Prepare
 * creates or refreshes the copy and stamps it with the frame; ReleaseUnused frees copies whose
 * stamp is too old. Upload interleaves the mesh's arrays in m_staging, sends them to the GPU and
 * records which identity and version they came from. Calls that reach GL need its context current.
 */
#include "engine/render/GpuMeshCache.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/GlContext.h"
#include "engine/render/Mesh.h"

namespace engine {

namespace {

// Position 3, normal 3, uv 2, colour 4.
constexpr int kFloatsPerVertex = 12;
// Frames a copy may go undrawn before it is freed (a few seconds).
constexpr uint64_t kUnusedFrames = 300;

// The positions set the vertex count; a shorter optional array is filled up with defaults, so
// every vertex has all twelve floats. Clearing keeps the capacity for the next upload.
void Interleave(const Mesh& mesh, std::vector<float>& out) {
    out.clear();
    out.reserve(mesh.positions.size() * kFloatsPerVertex);
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        const Vector3& p = mesh.positions[i];
        const Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : Vector3::up;
        const Vector2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vector2::zero;
        const Color c = i < mesh.colors.size() ? mesh.colors[i] : Color{};
        out.insert(out.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
    }
}

// Needs the vertex array and its vertex buffer bound, as each pointer call records the bound
// buffer. The stride is 48 bytes, with offsets 0, 12, 24 and 32. Locations 0 to 3 have to agree
// with the shaders' inputs.
void DescribeLayout() {
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    const int sizes[] = {3, 3, 2, 4};
    size_t offset = 0;
    for (GLuint location = 0; location < 4; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, sizes[location], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset * sizeof(float)));
        offset += static_cast<size_t>(sizes[location]);
    }
}

void Free(const GpuMeshCache::Entry& entry) {
    glDeleteVertexArrays(1, &entry.vertexArray);
    glDeleteBuffers(1, &entry.vertexBuffer);
    glDeleteBuffers(1, &entry.indexBuffer);
}

}  // namespace

GpuMeshCache::~GpuMeshCache() {
    if (!GlContextExists()) {
        return;
    }
    for (auto& [mesh, entry] : m_entries) {
        Free(entry);
    }
}

const GpuMeshCache::Entry& GpuMeshCache::Prepare(const Mesh& mesh, uint64_t frame) {
    // A first lookup inserts an entry of zeros, and GL never generates the name 0, so 0 marks a
    // copy still to be created.
    Entry& entry = m_entries[&mesh];
    if (entry.vertexArray == 0) {
        glGenVertexArrays(1, &entry.vertexArray);
        glGenBuffers(1, &entry.vertexBuffer);
        glGenBuffers(1, &entry.indexBuffer);
        Upload(mesh, entry);
    } else if (entry.identity != mesh.uploadIdentity().value() || entry.version != mesh.version()) {
        Upload(mesh, entry);
    }
    entry.lastUsedFrame = frame;
    return entry;
}

void GpuMeshCache::Upload(const Mesh& mesh, Entry& entry) {
    Interleave(mesh, m_staging);
    // Bound before the index buffer, because that binding is stored in the vertex array. Unbinding
    // the array at the end keeps later index bindings out of it.
    glBindVertexArray(entry.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_staging.size() * sizeof(float)), m_staging.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    DescribeLayout();
    glBindVertexArray(0);
    // Indices past the vertices would read outside the buffer on the GPU.
    const bool indicesValid = std::all_of(mesh.indices.begin(), mesh.indices.end(),
                                          [&](uint32_t index) { return index < mesh.positions.size(); });
    if (!indicesValid) {
        Log::Warning("A mesh has indices past its last vertex; it is not drawn");
    }
    // Rounded down to whole triangles: 7 indices draw 6. Identity and version are recorded for a
    // rejected mesh too, so the warning comes once per change and not every frame.
    entry.indexCount = indicesValid ? static_cast<int>(mesh.indices.size() / 3 * 3) : 0;
    entry.identity = mesh.uploadIdentity().value();
    entry.version = mesh.version();
}

void GpuMeshCache::ReleaseUnused(uint64_t frame) {
    std::erase_if(m_entries, [frame](auto& item) {
        // The subtraction is unsigned, so `frame` must not be below a stored stamp. A copy last
        // used in frame 100 is kept at 400 and freed at 401.
        if (frame - item.second.lastUsedFrame <= kUnusedFrames) {
            return false;
        }
        Free(item.second);
        return true;
    });
}

}  // namespace engine
