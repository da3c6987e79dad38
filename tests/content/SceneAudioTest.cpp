/*
 * Builds one short winter level in memory, runs it for a while, and then looks its objects up by
 * type to see whether their audio sources are sounding or at least have a clip to play.
 * SoundingRiver supplies plain data and LevelBuilder turns it into a live scene. The test must
 * then wait for the clip library before it steps the scene, because the checks read clips and
 * playing states directly.
 */
#include <gtest/gtest.h>

#include "content/levels/LevelBuilder.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/audio/AudioManager.h"
#include "game/audio/Audio_RiverSource.h"
#include "game/audio/LevelAudio.h"
#include "game/kayak/Player.h"
#include "game/kayak/PlayerAudio.h"
#include "game/level_objects/FinishFlag.h"
#include "game/level_objects/Geysir.h"
#include "game/level_objects/Trigger_Explosion.h"
#include "game/level_objects/Whirlpool.h"
#include "tests/support/KayakFixture.h"

namespace {

using content::LevelDescription;
using engine::AudioSource;

// A 120 m winter river with one of each sounding hazard.
LevelDescription SoundingRiver() {
    LevelDescription level;
    level.index = 1;
    level.leaderboardId = "Level_1";
    level.theme = content::LevelThemeType::Winter;
    // From -10 to 110 in steps of 5 gives 25 points; these values are exact in a float, so the
    // last point at 110 is included.
    for (float z = -10.0f; z <= 110.0f; z += 5.0f) {
        level.centreLine.push_back({{0.0f, 0.0f, z}, 12.0f, 3.0f});
    }
    level.kayak.placement = {{0.0f, 0.3f, 0.0f}, 0.0f};
    level.finish = {{{0.0f, 0.0f, 100.0f}, 0.0f}, 12.0f};
    level.geysers.push_back({{4.0f, 0.0f, 30.0f}, 1.0f, 1.0f, 1.0f, 20.0f, 1.0f, 3.0f, 0.0f});
    content::WhirlpoolSpot pool;
    pool.position = {-3.0f, 0.0f, 50.0f};
    level.whirlpools.push_back(pool);
    content::Explosive barrel;
    barrel.placement = {{3.0f, 0.0f, 70.0f}, 0.0f};
    level.explosives.push_back(barrel);
    content::FastWater stream;
    stream.placement = {{0.0f, 0.0f, 80.0f}, 0.0f};
    level.fastWater.push_back(stream);
    return level;
}

class SceneAudioTest : public testsupport::KayakFixture {};

// Every sound of a level is in place once its clips are made: the manager
// with the effects, the landscape's ambience, water along the river, the
// hazards' and the finish's own sounds, the kayak's strokes, and the ears.
TEST_F(SceneAudioTest, ALevelSoundsItsLandscapeRiverHazardsFinishAndKayak) {
    content::LevelBuilder::Build(SoundingRiver());
    // The checks below need finished clips, so the wait comes before any step of the scene.
    engine::AudioClipLibrary::Shared().WaitUntilIdle();
    Steps(60);

    const AudioManager* audio = AudioManager::Instance();
    // A fatal check, because the manager is dereferenced from here on.
    ASSERT_NE(audio, nullptr);
    EXPECT_TRUE(audio->SFX.CoinCollect.IsValid());
    EXPECT_EQ(audio->PoolSize(), 10);
    ASSERT_NE(audio->AmbientSource()->clip, nullptr);
    EXPECT_EQ(audio->AmbientSource()->clip->name(), "Ambience1") << "winter wind";
    EXPECT_TRUE(audio->AmbientSource()->isPlaying());

    const auto rivers = engine::Object::FindObjectsOfType<Audio_RiverSource>();
    // The fast water, the geyser and the finish account for three, which leaves at least three for
    // the points along the river.
    EXPECT_GE(rivers.size(), 6u) << "every 30 m, the fast water, the geyser and the finish";
    for (const Audio_RiverSource* river : rivers) {
        EXPECT_TRUE(river->GetComponent<AudioSource>()->isPlaying());
    }
    const Geysir* geyser = engine::Object::FindObjectOfType<Geysir>();
    // Fatal for the same reason. For the geyser only the clip is checked, not whether it is
    // sounding at this moment.
    ASSERT_TRUE(geyser->m_burstAudio);
    EXPECT_NE(geyser->m_burstAudio->clip, nullptr);
    EXPECT_TRUE(
        engine::Object::FindObjectOfType<Whirlpool>()->GetComponentInChildren<AudioSource>()->isPlaying());
    EXPECT_TRUE(engine::Object::FindObjectOfType<Trigger_Explosion>()->m_explosionAudio.IsValid());
    EXPECT_TRUE(engine::Object::FindObjectOfType<FinishFlag>()->GetComponent<AudioSource>()->isPlaying());

    const PlayerAudio* kayak = Player::Instance()->GetComponent<PlayerAudio>();
    EXPECT_EQ(kayak->m_paddleClips.AudioClips.size(), 4u);
    // Exactly one listener, so a second one added by the camera or the kayak would fail here.
    EXPECT_EQ(engine::Object::FindObjectsOfType<engine::AudioListener>().size(), 1u);
}

}  // namespace
