#pragma once

#include <random>

#include "engine/core/Behaviour.h"

// Gives the animations of its object a speed drawn from m_baseSpeed ±
// m_variation when it starts, so copies of one animated object (the coins'
// spin) never move in step. It draws from a stream of its own, so it never
// shifts the numbers the game's run draws.
class VariateAnimationSpeed : public engine::Behaviour {
public:
    void Start() override;

    // The playback speed of every state of the object's animation.
    void SetSpeed(float speed);
    // Restarts the stream; copies seeded apart draw apart.
    void SetRandomSeed(unsigned int seed) { m_random.seed(seed); }

    float m_baseSpeed = 1.0f;
    float m_variation = 0.0f;

private:
    std::minstd_rand m_random{1u};
};
