#pragma once

// The sounds' own random numbers (which variation, what pitch). Kept apart
// from the game's stream, so that a sound played or not never changes a
// race; seeded the same in every process, so a recorded run repeats.
class AudioRandom {
public:
    // Uniform integer in 0..count-1; 0 for a count below 1.
    static int Index(int count);
    // Uniform in min..max, both ends included.
    static float Range(float min, float max);
};
