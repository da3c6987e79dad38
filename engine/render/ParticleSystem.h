#pragma once

#include <random>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/ActiveList.h"

namespace engine {

// Round camera-facing particles simulated on the CPU in world space. They
// leave from a disc of `emitRadius` around the object's position, in a cone
// around its up axis. Play starts emitting (for `duration` seconds, or for
// ever when looping); Stop ends the emission and the living particles die out
// by themselves. Stepped by ParticleSimulation with the frame's game time,
// headless too. Its random stream is its own and seeded, so the same
// emission always makes the same particles; no allocation once the first
// emission has reserved room for maxParticles.
class ParticleSystem final : public Behaviour {
public:
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 0.2f;
        Color color;

        // The size and colour as drawn at this age.
        float CurrentSize(float endScale) const;
        Color CurrentColor(bool fadeOut) const;
    };

    float emissionRate = 10.0f;  // particles per second while playing
    int burstCount = 0;          // particles emitted at once by Play
    float duration = 1.0f;       // seconds of emission without `loop`
    bool loop = true;
    bool playOnAwake = false;    // plays when the component starts (its first frame)
    float startLifetime = 1.0f;  // seconds
    float startSpeed = 2.0f;     // metres per second
    float speedVariation =
        0.0f;                // 0..1: speeds fall uniformly between startSpeed × (1 - this) and startSpeed
    float startSize = 0.2f;  // metres across
    Color startColor;
    // When not empty, each particle takes one of these instead of startColor.
    std::vector<Color> palette;
    Vector3 gravity = Vector3::zero;  // world acceleration, m/s²
    float spreadAngle = 25.0f;        // degrees from the up axis
    int maxParticles = 500;
    float emitRadius = 0.0f;    // metres: particles leave from a disc across the up axis
    float orbitSpeed = 0.0f;    // degrees per second about the object's up axis through it
    bool fadeOut = false;       // alpha falls to 0 over each particle's life
    float endSizeScale = 1.0f;  // size at the end of a particle's life, times its start size

    void Play();
    void Stop();
    // Emits `count` particles now, playing or not (up to maxParticles alive).
    void Emit(int count);
    // Removes every living particle.
    void Clear() { m_particles.clear(); }
    // Restarts the random stream; copies of one effect seeded apart never move in step.
    void SetRandomSeed(unsigned int seed) { m_random.seed(seed); }
    bool isPlaying() const { return m_playing; }
    const std::vector<Particle>& particles() const { return m_particles; }

    // Ages and moves the particles, then emits what the rate owes.
    void Simulate(float deltaTime);

    void Start() override;
    void OnEnable() override { ActiveList<ParticleSystem>::Add(*this); }
    void OnDisable() override { ActiveList<ParticleSystem>::Remove(*this); }

private:
    void ReserveRoom();
    Vector3 RandomDirection();
    Vector3 RandomOrigin();
    Color RandomColor();
    float RandomSpeed();
    void Orbit(float deltaTime);

    std::vector<Particle> m_particles;
    // Its own stream, so effects never shift the game's seeded random numbers.
    std::minstd_rand m_random{1u};
    float m_playTime = 0.0f;
    float m_emissionOwed = 0.0f;
    bool m_playing = false;
};

}  // namespace engine
