#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace engine {

void ParticleSystem::Start() {
    if (playOnAwake) {
        Play();
    }
}

void ParticleSystem::Play() {
    m_playing = true;
    m_playTime = 0.0f;
    m_emissionOwed = 0.0f;
    Emit(burstCount);
}

void ParticleSystem::Stop() {
    m_playing = false;
}

void ParticleSystem::Emit(int count) {
    // Room for as many as may live at once, so only the first emission allocates.
    m_particles.reserve(static_cast<size_t>(std::max(maxParticles, 0)));
    const Vector3 origin = transform().position();
    const int room = std::max(maxParticles - static_cast<int>(m_particles.size()), 0);
    for (int i = 0; i < std::min(count, room); ++i) {
        m_particles.push_back(
            {origin, RandomDirection() * startSpeed, 0.0f, startLifetime, startSize, startColor});
    }
}

void ParticleSystem::Simulate(float deltaTime) {
    for (Particle& particle : m_particles) {
        particle.age += deltaTime;
        particle.velocity += gravity * deltaTime;
        particle.position += particle.velocity * deltaTime;
    }
    std::erase_if(m_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    if (!m_playing) {
        return;
    }
    m_playTime += deltaTime;
    m_emissionOwed += emissionRate * deltaTime;
    const int due = static_cast<int>(m_emissionOwed);
    m_emissionOwed -= static_cast<float>(due);
    Emit(due);
    if (!loop && m_playTime >= duration) {
        m_playing = false;
    }
}

// Uniform over the cone's cap around the object's up axis.
Vector3 ParticleSystem::RandomDirection() {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float cosSpread = std::cos(Mathf::Clamp(spreadAngle, 0.0f, 180.0f) * Mathf::Deg2Rad);
    const float cosTilt = 1.0f - unit(m_random) * (1.0f - cosSpread);
    const float sinTilt = std::sqrt(std::max(1.0f - cosTilt * cosTilt, 0.0f));
    const float turn = unit(m_random) * 2.0f * Mathf::PI;
    const Vector3 local(sinTilt * std::cos(turn), cosTilt, sinTilt * std::sin(turn));
    return transform().TransformDirection(local);
}

}  // namespace engine
