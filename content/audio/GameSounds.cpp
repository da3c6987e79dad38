/*
 * Ties sound names to the synthesis functions that make them and to the playback records that ask
 * for them. MakeAll queues one named job per sound on the shared clip library, while the record
 * functions only fill in a name, a volume and sometimes a pitch, so no clip passes through here.
 * The name string is the sole link between the two halves, and a record finds its sound only if
 * both spell it alike. The map's song goes its own way through MakeSong, because it also needs a
 * SoundFont on disk.
 */
#include "content/audio/GameSounds.h"

#include <functional>

#include "content/audio/EffectSynth.h"
#include "content/audio/MapSong.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundFontSynth.h"
#include "engine/core/Log.h"

namespace content {

namespace {

using engine::AudioClipLibrary;

void Queue(const std::string& name, std::function<EffectSynth::Clip()> make) {
    AudioClipLibrary::Shared().Make(name, [make = std::move(make)](std::stop_token) { return make(); });
}

// Names are the kind followed by the variation number, counted from 0: "Stroke" with a count of 4
// queues Stroke0 to Stroke3. The lambda copies `make` and `i` because it runs later, when this
// loop is gone.
void QueueVariations(const char* kind, int count, EffectSynth::Clip (*make)(int)) {
    for (int i = 0; i < count; ++i) {
        Queue(kind + std::to_string(i), [make, i] { return make(i); });
    }
}

AudioClipData Sound(const std::string& name, float volume = 1.0f) {
    AudioClipData data;
    data.Initialize(name, volume, 1.0f, false);
    return data;
}

// Builds the same names as QueueVariations, so the count must not exceed the one queued for that
// kind.
AudioClipDataList Variations(const char* kind, int count, float volume) {
    AudioClipDataList list;
    for (int i = 0; i < count; ++i) {
        AudioClipData data = Sound(kind + std::to_string(i), volume);
        // Pitches cycle through 0.92, 0.97 and 1.02; with four takes the fourth is back at 0.92.
        data.Pitch = 0.92f + 0.05f * static_cast<float>(i % 3);  // a small spread between the takes
        list.AudioClips.push_back(data);
    }
    return list;
}

}  // namespace

void GameSounds::MakeAll() {
    QueueVariations("Stroke", kStrokeVariations, EffectSynth::Stroke);
    QueueVariations("Splash", kSplashVariations, EffectSynth::Splash);
    QueueVariations("Knock", kKnockVariations, EffectSynth::Knock);
    QueueVariations("Whoosh", 3, EffectSynth::Whoosh);
    QueueVariations("Blip", 3, EffectSynth::Blip);
    QueueVariations("Chime", 3, EffectSynth::Chime);
    QueueVariations("Tick", 2, EffectSynth::Tick);
    QueueVariations("GeyserBurst", 1, EffectSynth::GeyserBurst);
    QueueVariations("Blast", 1, EffectSynth::Blast);
    Queue("ButtonClick", [] { return EffectSynth::Tick(0); });
    Queue("CreatureGrab", [] { return EffectSynth::Growl(0); });
    Queue("CreatureLetGo", [] { return EffectSynth::Growl(1); });
    Queue("Buzz", EffectSynth::Buzz);
    Queue("CurtainSweep", EffectSynth::CurtainSweep);
    Queue("TickTock", EffectSynth::TickTock);
    Queue("Swirl", EffectSynth::Swirl);
    Queue("River", [] { return EffectSynth::River(0.0f); });
    Queue("RiverFast", [] { return EffectSynth::River(1.0f); });
    for (int landscape = 0; landscape <= 4; ++landscape) {
        Queue("Ambience" + std::to_string(landscape),
              [landscape] { return EffectSynth::Ambience(landscape); });
    }
    // A silent run skips the costly song. It also leaves the lookup flag unset, so a later call
    // with audible sound can still make it.
    const engine::AudioSystem* audio = engine::AudioSystem::Current();
    if (audio != nullptr && !audio->isSilent()) {
        MakeSong();
    }
}

void GameSounds::MakeSong() {
    // Looked for once a process, so a missing SoundFont is said once.
    static bool s_lookedForSoundFont = false;
    if (s_lookedForSoundFont) {
        return;
    }
    s_lookedForSoundFont = true;
    const auto soundFont = engine::SoundFontSynth::FindSoundFont({"MuseScore_General.sf3", "FluidR3_GM.sf2"});
    if (!soundFont) {
        engine::Log::Warning("No SoundFont under /usr/share/sounds/sf2 or sf3; the game plays without music");
        return;
    }
    // The path is copied into the job, which outlives this call. Unlike the effects, the render
    // receives the stop token.
    AudioClipLibrary::Shared().Make(kMapSong, [path = *soundFont](std::stop_token stop) {
        return engine::SoundFontSynth::Render(kMapSong, MapSong::Score(), path, stop);
    });
}

::SFX GameSounds::SFX() {
    ::SFX sounds;
    // The number at the end of a name must lie below the count queued in MakeAll: Blip2 and
    // Whoosh2 need three variations of their kind, Tick1 needs two.
    sounds.LevelFinish = Sound("Chime0", 0.8f);
    sounds.UnachievedStarAppear = Sound("Tick1", 0.6f);
    sounds.AchievedStarAppear = Sound("Blip2", 0.7f);
    sounds.ScoreScroll = Sound("Tick0", 0.4f);
    sounds.GameStart = Sound("Chime1", 0.6f);
    sounds.UnlockLevel = Sound("Chime2", 0.7f);
    sounds.CoinCollect = Sound("Blip0", 0.6f);
    sounds.Boost = Sound("Whoosh0", 0.8f);
    sounds.WhooshIn = Sound("Whoosh1", 0.5f);
    sounds.WhooshOut = Sound("Whoosh2", 0.5f);
    sounds.HiddenObjectFound = Sound("Chime2", 0.8f);
    sounds.Error = Sound("Buzz", 0.5f);
    return sounds;
}

AudioClipDataList GameSounds::Strokes() {
    return Variations("Stroke", kStrokeVariations, 0.5f);
}

AudioClipDataList GameSounds::Splashes() {
    return Variations("Splash", kSplashVariations, 0.4f);
}

AudioClipDataList GameSounds::Knocks() {
    return Variations("Knock", kKnockVariations, 1.0f);
}

AudioClipData GameSounds::Ambience(int landscape) {
    // Any negative landscape becomes 4, the map's ambience, so -1 asks for "Ambience4".
    return Sound("Ambience" + std::to_string(landscape < 0 ? 4 : landscape), 0.35f);
}

AudioClipData GameSounds::Song() {
    return Sound(kMapSong, 0.6f);
}

}  // namespace content
