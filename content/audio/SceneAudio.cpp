/*
 * Puts the sound objects into a scene that is being built. Each public entry makes sure the clips
 * are queued, then creates objects whose sources refer to clips by name, so building does not wait
 * for synthesis. A level gets the manager first, then sources along its river from the level
 * description, and last the sounds of objects found in the scene. Those objects must therefore
 * exist before BuildLevel runs; one that is not found is passed over.
 */
#include "content/audio/SceneAudio.h"

#include <string>

#include "content/audio/GameSounds.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/audio/AudioManager.h"
#include "game/audio/Audio_RiverSource.h"
#include "game/audio/LevelAudio.h"
#include "game/audio/LibraryClip.h"
#include "game/audio/MusicPlayer.h"
#include "game/kayak/IngameCamera.h"
#include "game/kayak/Player.h"
#include "game/kayak/PlayerAudio.h"
#include "game/level_objects/FinishFlag.h"
#include "game/level_objects/Geysir.h"
#include "game/level_objects/Trigger_Explosion.h"
#include "game/level_objects/Whirlpool.h"

namespace content {

namespace {

using engine::AudioSource;
using engine::GameObject;
using engine::Vector3;

constexpr float kRiverSourceSpacing = 30.0f;  // metres along the centre line

// A sound with its own source: 3D at its object, looping by default, its
// clip attached once it is made.
AudioSource& AddSound(GameObject& object, const std::string& clip, float volume, bool loop = true) {
    AudioSource& source = object.AddComponent<AudioSource>();
    source.volume = volume;
    source.loop = loop;
    // Loops start by themselves. A one-shot stays quiet until whoever holds the returned source
    // plays it.
    source.playOnAwake = loop;
    source.spatialBlend = 1.0f;
    object.AddComponent<LibraryClip>().m_clip = clip;
    return source;
}

void PlaceRiverSound(const char* clip, const Vector3& at, float volume) {
    GameObject& object = GameObject::Create("Audio_RiverSource");
    object.transform().SetPosition(at);
    AddSound(object, clip, volume);
    object.AddComponent<Audio_RiverSource>();
}

}  // namespace

// The source gets no clip here and does not start on awake. MusicPlayer shares its object and the
// source is set to loop.
void SceneAudio::BuildMusicPlayer() {
    GameSounds::MakeAll();
    GameObject& object = GameObject::Create("MusicPlayer");
    AudioSource& source = object.AddComponent<AudioSource>();
    source.playOnAwake = false;
    source.loop = true;
    object.AddComponent<MusicPlayer>();
}

void SceneAudio::BuildManager(int landscape) {
    // Queued again here so that a scene entered without the start-up scene still has its sounds.
    GameSounds::MakeAll();
    GameObject& object = GameObject::Create("AudioManager");
    object.AddComponent<AudioManager>().SFX = GameSounds::SFX();
    auto& sounds = object.AddComponent<LevelAudio>();
    sounds.m_ambient = GameSounds::Ambience(landscape);
    // Only the map, passed as -1, sets the music here; a level leaves m_music at its default.
    if (landscape < 0) {
        sounds.m_music = GameSounds::Song();
    }
}

void SceneAudio::BuildMap() {
    BuildManager(-1);
}

void SceneAudio::BuildLevel(const LevelDescription& level) {
    BuildManager(static_cast<int>(level.theme));
    // The listener goes on the in-game camera, so the 3D sources are heard from where the player
    // looks.
    if (IngameCamera* camera = engine::Object::FindObjectOfType<IngameCamera>()) {
        camera->gameObject().AddComponent<engine::AudioListener>();
    }
    PlaceRiverSources(level);
    DressKayak();
    DressHazards();
    DressFinish();
}

// Calm water along the whole river, louder and brighter where it runs fast,
// at the geysers and at the finish.
void SceneAudio::PlaceRiverSources(const LevelDescription& level) {
    // Starting at the full spacing makes the second point of the line take a source at once. With
    // points 10 m apart, sources land at indices 1, 4, 7 and so on. Sources sit only on points and
    // any overshoot is dropped, so the gap is at least 30 m and grows where points are sparse. A
    // line with fewer than two points gets none.
    float sinceLast = kRiverSourceSpacing;
    for (size_t i = 1; i < level.centreLine.size(); ++i) {
        sinceLast += Vector3::Distance(level.centreLine[i - 1].position, level.centreLine[i].position);
        if (sinceLast >= kRiverSourceSpacing) {
            PlaceRiverSound("River", level.centreLine[i].position, 0.8f);
            sinceLast = 0.0f;
        }
    }
    for (const FastWater& stream : level.fastWater) {
        PlaceRiverSound("RiverFast", stream.placement.position, 1.0f);
    }
    for (const Geyser& geyser : level.geysers) {
        PlaceRiverSound("RiverFast", geyser.position, 0.6f);
    }
    PlaceRiverSound("RiverFast", level.finish.placement.position, 0.7f);
}

void SceneAudio::DressKayak() {
    Player* player = Player::Instance();
    PlayerAudio* audio = player != nullptr ? player->GetComponent<PlayerAudio>() : nullptr;
    if (audio == nullptr) {
        return;
    }
    audio->m_paddleClips = GameSounds::Strokes();
    audio->m_splashClips = GameSounds::Splashes();
    audio->m_collisionClips = GameSounds::Knocks();
    // The material name is matched as text, so it has to agree with the name used for the banks.
    audio->m_collisionAudioMaterial = "Shore";
}

void SceneAudio::DressHazards() {
    for (Geysir* geyser : engine::Object::FindObjectsOfType<Geysir>()) {
        // The sound hangs on a child object, so the one-shot source and its clip component stay
        // apart from the geyser's own components. The geyser keeps the source to play at each
        // burst.
        GameObject& jet = GameObject::Create("BurstAudio", geyser->transform());
        geyser->m_burstAudio = AddSound(jet, "GeyserBurst0", 1.0f, false);
    }
    for (Whirlpool* pool : engine::Object::FindObjectsOfType<Whirlpool>()) {
        AddSound(GameObject::Create("WhirlpoolAudio", pool->transform()), "Swirl", 0.7f);
    }
    for (Trigger_Explosion* explosive : engine::Object::FindObjectsOfType<Trigger_Explosion>()) {
        // An explosion gets only a clip record, not a source of its own.
        explosive->m_explosionAudio.Initialize("Blast0", 1.0f, 1.0f, false);
    }
}

// The clock ticks at the flag until the kayak crosses the line.
void SceneAudio::DressFinish() {
    if (FinishFlag* flag = engine::Object::FindObjectOfType<FinishFlag>()) {
        AddSound(flag->gameObject(), "TickTock", 0.6f);
    }
}

}  // namespace content
