#pragma once

#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

class VFX;

namespace content {

// A seed for an effect's random stream at `position`: copies of one effect in
// different places never throw the same pattern, and the same scene always
// throws the same one.
unsigned int SeedAt(const engine::Vector3& position);

// The game's particle effects, each built on a new child of `parent`. They
// stay cheap: a few dozen small round billboards each, all drawn by the one
// particle pass, with room reserved at the first play so a warm effect never
// allocates.

// Water thrown off the bow while the hull runs through the water; `side` is
// -1 for the left, +1 for the right. Emits while playing.
engine::ParticleSystem& BowSpray(engine::GameObject& parent, const engine::Vector3& at, float side);
// A handful of drops where a blade bites into the water.
engine::ParticleSystem& BladeSplash(engine::GameObject& parent);
// A ring of water thrown up when the kayak lands on the water.
engine::ParticleSystem& LandingSplash(engine::GameObject& parent);

// The geyser's warning: the water over the vent foams and spits for
// `seconds`, then stops by itself.
VFX& GeyserWarning(engine::GameObject& vent, float seconds);
// The geyser's jet: a tall column of water for as long as it plays.
VFX& GeyserJet(engine::GameObject& vent);
// Foam circling the whirlpool's centre within `radius` metres, always on,
// inside a pale ring of foam.
VFX& WhirlpoolSwirl(engine::GameObject& pool, float radius);
// Fire and smoke from an explosive.
VFX& ExplosionBlast(engine::GameObject& barrel);
// A rush of light streaks along a boost pad of `size` metres as it fires.
VFX& BoostStreaks(engine::GameObject& pad, const engine::Vector3& size);
// Coloured confetti over a finish line `width` metres wide.
engine::ParticleSystem& FinishConfetti(engine::GameObject& finish, float width);
// A few gold sparks where a coin was picked up.
VFX& CoinSparkle(engine::GameObject& coin);

}  // namespace content
