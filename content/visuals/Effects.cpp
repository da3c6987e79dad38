/*
 * Builds the game's particle effects from a few shared helpers. Emitter makes a seeded system that
 * emits nothing yet, Motion and Look set how its particles move and appear, and Burst or Stream
 * decides how many there are. Effect then groups the systems under one VFX component, while the
 * simple splashes, the bow spray and the confetti return their bare ParticleSystem. Motion has to
 * run before Stream, which works out its particle limit from the lifetime.
 */
#include "content/visuals/Effects.h"

#include <cmath>
#include <initializer_list>

#include "content/visuals/Paint.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "game/environment/SetRenderQueue.h"
#include "game/environment/VFX.h"
#include "game/environment/WaterMarker.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Vector3;

constexpr Color kFoam{0.96f, 0.98f, 1.0f, 0.9f};
constexpr Color kFoamRing{0.92f, 0.97f, 1.0f, 0.45f};
constexpr Color kDrop{0.82f, 0.93f, 1.0f, 0.85f};
constexpr Color kSpurt{0.70f, 0.92f, 1.0f, 0.95f};
constexpr Color kFire{1.0f, 0.62f, 0.16f, 1.0f};
constexpr Color kFlash{1.0f, 0.92f, 0.45f, 1.0f};
constexpr Color kSmoke{0.45f, 0.43f, 0.40f, 0.6f};
constexpr Color kStreak{1.0f, 0.96f, 0.62f, 0.9f};
constexpr Color kGold{1.0f, 0.86f, 0.30f, 1.0f};
constexpr float kGravity = -9.8f;

// The rotation whose up axis is `up`: an emitter's cone points along it.
engine::Quaternion UpAlong(const Vector3& up) {
    const Vector3 axis = up.Normalized();
    const Vector3 forward = Vector3::forward - axis * Vector3::Dot(Vector3::forward, axis);
    return engine::Quaternion::LookRotation(forward, axis);
}

GameObject& Child(GameObject& parent, const char* name, const Vector3& at = Vector3::zero) {
    GameObject& object = GameObject::Create(name, parent.transform());
    object.transform().SetLocalPosition(at);
    return object;
}

// A system on its own child; emits only what its effect asks for.
ParticleSystem& Emitter(GameObject& parent, const char* name, const Vector3& at = Vector3::zero) {
    GameObject& object = Child(parent, name, at);
    auto& system = object.AddComponent<ParticleSystem>();
    // The seed is taken from where the object stands now, so the parent must be in its place
    // before the effect is built; moving it later does not reseed the system.
    system.SetRandomSeed(SeedAt(object.transform().position()));
    system.emissionRate = 0.0f;
    system.fadeOut = true;
    return system;
}

// Everything at the first play, then nothing until played again, at a
// spread of speeds so the burst fills its volume.
void Burst(ParticleSystem& system, int count) {
    system.loop = false;
    system.speedVariation = 0.6f;
    system.burstCount = count;
    // With no duration and the zero emission rate left by Emitter, the burst is all that comes
    // out. Calling Stream or setting a rate afterwards would change that.
    system.duration = 0.0f;
    system.maxParticles = count;
}

// A stream of `rate` particles a second, room for as many as live at once.
void Stream(ParticleSystem& system, float rate, bool loop) {
    system.loop = loop;
    system.emissionRate = rate;
    // Reads startLifetime, so a lifetime set after this call would leave the limit wrong. The bow
    // spray's 50 a second for 0.35 s is 17.5, rounded up to 18, plus 2 spare: 20.
    system.maxParticles = static_cast<int>(std::ceil(rate * system.startLifetime)) + 2;
}

void Look(ParticleSystem& system, const Color& color, float size, float endSizeScale) {
    system.startColor = color;
    system.startSize = size;
    system.endSizeScale = endSizeScale;
}

void Motion(ParticleSystem& system, float speed, float spread, float lifetime, float gravity = kGravity) {
    system.startSpeed = speed;
    system.spreadAngle = spread;
    system.startLifetime = lifetime;
    system.gravity = {0.0f, gravity, 0.0f};
}

// Puts the VFX on the emitters' common parent and lists them in it, so callers handle several
// systems as one effect. An emitter added to a builder has to be added to this list too.
VFX& Effect(GameObject& object, std::initializer_list<ParticleSystem*> systems) {
    auto& effect = object.AddComponent<VFX>();
    for (ParticleSystem* system : systems) {
        effect.m_particles.emplace_back(*system);
    }
    return effect;
}

}  // namespace

// Hashes the position in cells of 1/16 m, so places that round to the same cell share a seed.
// Negative cells and large products wrap in unsigned arithmetic, which is well defined. The final
// 1 gives the origin, whose hash is 0, the seed 1.
unsigned int SeedAt(const Vector3& position) {
    const auto cell = [](float v) {
        return static_cast<unsigned int>(std::lround(v * 16.0f));
    };
    return (cell(position.x) * 73856093u ^ cell(position.y) * 19349663u ^ cell(position.z) * 83492791u) + 1u;
}

// Thrown outwards and back from the bow; the kayak runs on past it.
ParticleSystem& BowSpray(GameObject& parent, const Vector3& at, float side) {
    ParticleSystem& spray = Emitter(parent, side < 0.0f ? "BowSprayLeft" : "BowSprayRight", at);
    // `side` scales only the sideways part, so the two sprays mirror each other: -1 leans along
    // (-1.2, 1, -0.3), +1 along (1.2, 1, -0.3), both up and a little back.
    spray.transform().SetLocalRotation(UpAlong({side * 1.2f, 1.0f, -0.3f}));
    Motion(spray, 2.8f, 18.0f, 0.35f);
    Look(spray, kFoam, 0.16f, 2.2f);
    Stream(spray, 50.0f, true);
    return spray;
}

ParticleSystem& BladeSplash(GameObject& parent) {
    ParticleSystem& splash = Emitter(parent, "BladeSplash");
    // A drop thrown straight up at 2.2 m/s climbs about 0.25 m and is nearly back at its starting
    // height when its 0.4 s are over.
    Motion(splash, 2.2f, 35.0f, 0.4f);
    Look(splash, kDrop, 0.14f, 1.6f);
    Burst(splash, 10);
    return splash;
}

ParticleSystem& LandingSplash(GameObject& parent) {
    ParticleSystem& splash = Emitter(parent, "LandingSplash");
    splash.emitRadius = 0.7f;
    Motion(splash, 3.2f, 55.0f, 0.7f);
    Look(splash, kFoam, 0.22f, 2.0f);
    Burst(splash, 28);
    return splash;
}

// Foam boils over the vent and small spurts jump from it: bright against
// any water, and over the whole warning, so it cannot be missed.
VFX& GeyserWarning(GameObject& vent, float seconds) {
    GameObject& object = Child(vent, "GeyserWarning", {0.0f, 0.1f, 0.0f});
    ParticleSystem& foam = Emitter(object, "Foam");
    foam.emitRadius = 1.3f;
    Motion(foam, 1.4f, 20.0f, 0.5f, -4.0f);
    Look(foam, kFoam, 0.42f, 1.8f);
    Stream(foam, 80.0f, false);
    ParticleSystem& spurts = Emitter(object, "Spurts");
    spurts.emitRadius = 0.45f;
    Motion(spurts, 6.5f, 10.0f, 0.9f);
    Look(spurts, kSpurt, 0.34f, 1.4f);
    Stream(spurts, 24.0f, false);
    // With looping off, the duration is what ends the emission, and sharing it makes both systems
    // stop together. Particles already out live on, the foam for up to 0.5 s and the spurts for up
    // to 0.9 s.
    for (ParticleSystem* system : {&foam, &spurts}) {
        system->duration = seconds;
    }
    return Effect(object, {&foam, &spurts});
}

VFX& GeyserJet(GameObject& vent) {
    GameObject& object = Child(vent, "GeyserJet");
    ParticleSystem& column = Emitter(object, "Column");
    column.emitRadius = 0.35f;
    // At 11 m/s a drop peaks after about 1.1 s, some 6 m up, and its life ends at 1.2 s, so the
    // column fades near its top instead of raining back down. Changing the speed alone would break
    // that match.
    Motion(column, 11.0f, 6.0f, 1.2f);
    Look(column, kDrop, 0.45f, 1.6f);
    Stream(column, 75.0f, true);
    ParticleSystem& mist = Emitter(object, "Mist");
    mist.emitRadius = 1.0f;
    Motion(mist, 1.6f, 80.0f, 0.8f, -2.0f);
    Look(mist, kFoam, 0.6f, 2.0f);
    Stream(mist, 18.0f, true);
    return Effect(object, {&column, &mist});
}

// A pale ring of foam, blended over the water, round the circling foam.
VFX& WhirlpoolSwirl(GameObject& pool, float radius) {
    GameObject& ring = Child(pool, "WhirlpoolFoamRing", {0.0f, 0.08f, 0.0f});
    Paint(ring, engine::MeshBuilder::Torus(radius * 0.9f, 0.18f), kFoamRing);
    ring.AddComponent<SetRenderQueue>();
    ring.AddComponent<WaterMarker>();
    GameObject& object = Child(pool, "WhirlpoolSwirl", {0.0f, 0.05f, 0.0f});
    ParticleSystem& foam = Emitter(object, "Foam");
    // Kept just inside the ring: for a radius of 4 m the foam starts within 3.4 m and the ring's
    // centre line lies at 3.6 m.
    foam.emitRadius = radius * 0.85f;
    foam.orbitSpeed = 140.0f;
    Motion(foam, 0.15f, 5.0f, 1.6f, 0.0f);
    Look(foam, kFoam, 0.28f, 0.5f);
    Stream(foam, 16.0f, true);
    VFX& effect = Effect(object, {&foam});
    // Together with the looping stream this keeps the foam turning without anyone having to play
    // it.
    effect.m_playOnAwake = true;
    return effect;
}

// The smoke is made first, so the fire is drawn over it.
VFX& ExplosionBlast(GameObject& barrel) {
    GameObject& object = Child(barrel, "ExplosionBlast", {0.0f, 0.5f, 0.0f});
    ParticleSystem& smoke = Emitter(object, "Smoke");
    // The positive gravity pulls the smoke upwards, and its 1.4 s of life let it hang on after the
    // fire's 0.6 s. Each puff swells from 0.8 to 2.4.
    Motion(smoke, 2.5f, 60.0f, 1.4f, 1.0f);
    Look(smoke, kSmoke, 0.8f, 3.0f);
    Burst(smoke, 20);
    ParticleSystem& fire = Emitter(object, "Fire");
    Motion(fire, 7.0f, 90.0f, 0.6f, -4.0f);
    Look(fire, kFire, 0.5f, 2.0f);
    fire.palette = {kFire, kFlash};
    Burst(fire, 45);
    VFX& effect = Effect(object, {&fire, &smoke});
    effect.m_multiplayable = true;
    return effect;
}

VFX& BoostStreaks(GameObject& pad, const Vector3& size) {
    // Placed at the pad's back edge, half its length behind the centre: z = -3 for a 6 m pad.
    GameObject& object = Child(pad, "BoostStreaks", {0.0f, 0.3f, -size.z * 0.5f});
    object.transform().SetLocalRotation(UpAlong(Vector3::forward));
    ParticleSystem& streaks = Emitter(object, "Streaks");
    // Less than half the width, so the streaks start within the pad's sides: a 3 m pad gets a disc
    // 2.4 m across.
    streaks.emitRadius = size.x * 0.4f;
    Motion(streaks, 10.0f, 4.0f, 0.35f, 0.0f);
    Look(streaks, kStreak, 0.22f, 0.4f);
    Burst(streaks, 30);
    VFX& effect = Effect(object, {&streaks});
    effect.m_multiplayable = true;
    return effect;
}

ParticleSystem& FinishConfetti(GameObject& finish, float width) {
    ParticleSystem& confetti = Emitter(finish, "FinishConfetti", {0.0f, 4.0f, 0.0f});
    confetti.emitRadius = width * 0.4f;
    confetti.palette = {{1.0f, 0.30f, 0.35f, 1.0f},
                        {1.0f, 0.85f, 0.20f, 1.0f},
                        {0.30f, 0.80f, 1.0f, 1.0f},
                        {0.45f, 0.95f, 0.40f, 1.0f},
                        {0.95f, 0.45f, 1.0f, 1.0f}};
    // Undoes Emitter's default, so the paper keeps its full colour until it vanishes.
    confetti.fadeOut = false;
    Motion(confetti, 5.0f, 35.0f, 2.5f, -3.0f);
    Look(confetti, kGold, 0.25f, 1.0f);
    Stream(confetti, 30.0f, false);
    // The burst and the stream are combined by hand here, because Burst would set the duration to
    // 0 and cut the stream off. The 90 pieces come first, then 30 a second for 2.5 s add about 75
    // more.
    confetti.duration = 2.5f;
    confetti.burstCount = 90;
    confetti.speedVariation = 0.5f;
    // Has to follow Stream, which overwrites the limit with room for its own 77 pieces; adding the
    // burst makes 167, so neither crowds out the other.
    confetti.maxParticles += confetti.burstCount;
    return confetti;
}

VFX& CoinSparkle(GameObject& coin) {
    GameObject& object = Child(coin, "CoinSparkle");
    ParticleSystem& sparks = Emitter(object, "Sparks");
    // Without gravity the sparks fly straight out from the coin rather than dropping, and they
    // shrink to 0.4 of their size as they go.
    Motion(sparks, 2.2f, 180.0f, 0.45f, 0.0f);
    Look(sparks, kGold, 0.18f, 0.4f);
    Burst(sparks, 14);
    return Effect(object, {&sparks});
}

}  // namespace content
