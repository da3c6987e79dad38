/*
 * Blends sky, sun and ambient light once a frame from the two keys around a point m_lookAhead
 * beyond the camera.
 */
#include "game/map/Map_Lighting.h"

#include "engine/math/Mathf.h"
#include "engine/render/RenderSettings.h"

engine::Daylight Map_Lighting::LightAt(float z) const {
    size_t next = 0;
    while (next < m_keys.size() && m_keys[next].z < z) {
        ++next;
    }
    // Before the first key or past the last, the nearest key's light holds.
    if (next == 0 || next == m_keys.size()) {
        return m_keys[next == 0 ? 0 : next - 1].light;
    }
    const Key& a = m_keys[next - 1];
    const Key& b = m_keys[next];
    // With keys at 0 and 100, z = 25 gives 0.25, which SmoothStep eases to about 0.16, so the
    // light changes slowly near a node.
    const float t = engine::Mathf::SmoothStep(0.0f, 1.0f, engine::Mathf::InverseLerp(a.z, b.z, z));
    return engine::Daylight::Lerp(a.light, b.light, t);
}

// After the camera has moved this frame.
void Map_Lighting::LateUpdate() {
    if (m_keys.empty() || !m_camera) {
        return;
    }
    const engine::Daylight light = LightAt(m_camera->transform().position().z + m_lookAhead);
    m_camera->backgroundColor = light.sky;
    if (m_sun) {
        m_sun->color = light.sun;
    }
    light.ApplyTo(engine::RenderSettings::Current());
}
