#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace engine {

float ParticleSystem::Particle::CurrentSize(float endScale) const {
    return size * Mathf::Lerp(1.0f, endScale, age / lifetime);
}

Color ParticleSystem::Particle::CurrentColor(bool fadeOut) const {
    Color shown = color;
    if (fadeOut) {
        shown.a *= 1.0f - Mathf::Clamp01(age / lifetime);
    }
    return shown;
}

// Room before the first emission in the race.
void ParticleSystem::Start() {
    ReserveRoom();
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

// Room for as many as may live at once: the only allocation of a system.
void ParticleSystem::ReserveRoom() {
    m_particles.reserve(static_cast<size_t>(std::max(maxParticles, 0)));
}

void ParticleSystem::Emit(int count) {
    // A system emitting before its first frame, or with more room asked since.
    ReserveRoom();
    const int room = std::max(maxParticles - static_cast<int>(m_particles.size()), 0);
    for (int i = 0; i < std::min(count, room); ++i) {
        m_particles.push_back({RandomOrigin(), RandomDirection() * RandomSpeed(), 0.0f, startLifetime,
                               startSize, RandomColor()});
    }
}

void ParticleSystem::Simulate(float deltaTime) {
    for (Particle& particle : m_particles) {
        particle.age += deltaTime;
        particle.velocity += gravity * deltaTime;
        particle.position += particle.velocity * deltaTime;
    }
    std::erase_if(m_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    if (orbitSpeed != 0.0f) {
        Orbit(deltaTime);
    }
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

// Turns every particle and its velocity about the up axis through the object.
void ParticleSystem::Orbit(float deltaTime) {
    const Vector3 axis = transform().up();
    const Vector3 centre = transform().position();
    const Quaternion turn = Quaternion::AngleAxis(orbitSpeed * deltaTime, axis);
    for (Particle& particle : m_particles) {
        particle.position = centre + turn * (particle.position - centre);
        particle.velocity = turn * particle.velocity;
    }
}

// A burst of one speed would fly as a thin shell; a spread of speeds fills it.
float ParticleSystem::RandomSpeed() {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    return startSpeed * (1.0f - Mathf::Clamp01(speedVariation) * unit(m_random));
}

Color ParticleSystem::RandomColor() {
    if (palette.empty()) {
        return startColor;
    }
    std::uniform_int_distribution<size_t> pick(0, palette.size() - 1);
    return palette[pick(m_random)];
}

// Uniform over the disc of emitRadius across the object's up axis.
Vector3 ParticleSystem::RandomOrigin() {
    if (emitRadius <= 0.0f) {
        return transform().position();
    }
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float distance = emitRadius * std::sqrt(unit(m_random));
    const float turn = unit(m_random) * 2.0f * Mathf::PI;
    const Vector3 local(distance * std::cos(turn), 0.0f, distance * std::sin(turn));
    return transform().position() + transform().TransformDirection(local);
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
