/*
 * Restarts a launched game from inside a frame and samples the loading curtain at chosen moments
 * of its closing, the load and its opening; a second test builds the curtain alone under different
 * fog settings and compares its colours. The timing checks share one running clock: each wait adds
 * to those before it, so changing one moves the later checks too. The colour test steers the
 * curtain through global render settings, which outlive a single case and so are reset before each
 * one.
 */
#include <gtest/gtest.h>

#include "content/ui/LoadingCurtain.h"
#include "content/visuals/SunAndSky.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/audio/AudioManager.h"
#include "game/scenes/LoadingScreen.h"
#include "game/scenes/SceneController.h"
#include "tests/support/LaunchedGameFixture.h"

namespace {

using content::LandscapeLook;
using content::LandscapeLookOf;
using content::LevelThemeType;

// A scene change asked for in the middle of a frame, as a button's click asks.
class RestartInItsFirstUpdate : public engine::Behaviour {
public:
    // The flag is set before the restart is asked for, so a later update of the same object asks
    // for no second one.
    void Update() override {
        if (!m_done) {
            m_done = true;
            SceneController::Restart();
        }
    }

private:
    bool m_done = false;
};

class LoadingCurtainTest : public testsupport::LaunchedGameFixture {
protected:
    // Render settings are global, so the fog of the colour test would otherwise reach the next
    // test in the same process.
    ~LoadingCurtainTest() override { engine::RenderSettings::Reset(); }

    static engine::Transform& Curtain(const LoadingScreen& screen) {
        return *screen.transform().Find("Curtain");
    }
    static float Alpha(const LoadingScreen& screen) {
        return Curtain(screen).gameObject().GetComponent<engine::CanvasGroup>()->alpha;
    }
    static size_t LivingParticles(const LoadingScreen& screen) {
        size_t living = 0;
        for (const engine::Ref<engine::ParticleSystem>& spray : screen.m_particles) {
            living += spray->particles().size();
        }
        return living;
    }
    // Every flake near the curtain's corner of the world, far from any scene.
    static bool AllFlakesParked(const LoadingScreen& screen) {
        for (const engine::Ref<engine::ParticleSystem>& flakes : screen.m_particles) {
            for (const engine::ParticleSystem::Particle& flake : flakes->particles()) {
                if (engine::Vector3::Distance(flake.position, {1000, 1000, 1000}) > 50.0f) {
                    return false;
                }
            }
        }
        // Also reached when there are no flakes at all, which is why the test counts the living
        // ones first.
        return true;
    }
    // Asks the first spray only, to stand for the rest; the empty check comes first because
    // front() needs an element.
    static bool Emitting(const LoadingScreen& screen) {
        return !screen.m_particles.empty() && screen.m_particles.front()->isPlaying();
    }
};

// Closing it sweeps in with its sound, settles in and fades in with flakes
// drifting, opening it fades out as the flakes stop: a scene change never
// shows a cut.
TEST_F(LoadingCurtainTest, ItFadesInWithFlakesCoversTheLoadAndFadesOutOnTheNextScene) {
    Launch();
    Frames(2);
    engine::GameObject::Create("RestartButton").AddComponent<RestartInItsFirstUpdate>();
    Frames(1);
    // Held as a Ref because the test outlives the screen: it must be set here and read as empty
    // once the curtain has gone.
    const engine::Ref<LoadingScreen> screen = engine::Object::FindObjectOfType<LoadingScreen>();
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->m_particles.size(), 8u);
    EXPECT_EQ(AudioManager::Instance()->LastPlayedClip(), screen->m_appearAudio.Clip);

    Seconds(0.18f);
    EXPECT_GT(Curtain(*screen).localScale().y, 1.0f);
    EXPECT_GT(Alpha(*screen), 0.4f);
    EXPECT_LT(Alpha(*screen), 0.9f);
    EXPECT_TRUE(Emitting(*screen));
    EXPECT_GT(LivingParticles(*screen), 5u);
    EXPECT_TRUE(AllFlakesParked(*screen)) << "none left in the scene being left";

    // 0.18 + 0.8 = 0.98 s since the screen was found: scale and alpha must have reached their end
    // values before the load.
    Seconds(0.8f);
    EXPECT_FLOAT_EQ(Curtain(*screen).localScale().y, 1.0f);
    EXPECT_FLOAT_EQ(Alpha(*screen), 1.0f) << "closed before the load";

    Seconds(0.25f);  // loaded at 1.1 s, now opening
    EXPECT_LT(Alpha(*screen), 0.8f);
    EXPECT_GT(Alpha(*screen), 0.1f);
    EXPECT_FALSE(Emitting(*screen));
    // 1.43 s in all: the screen object itself must be destroyed by now, not merely transparent.
    Seconds(0.2f);
    EXPECT_FALSE(screen);
}

TEST_F(LoadingCurtainTest, ItTakesTheColoursOfTheLandscapeBeingLeft) {
    struct Case {
        const char* what;
        bool fog;
        LevelThemeType theme;  // the haze the scene shows
        LevelThemeType expected;
    };
    // The last case keeps winter's haze colour but turns fog off, so it passes only if the flag
    // outranks the colour, with Jungle as the fallback.
    for (const Case& c : {Case{"jungle", true, LevelThemeType::Jungle, LevelThemeType::Jungle},
                          Case{"winter", true, LevelThemeType::Winter, LevelThemeType::Winter},
                          Case{"volcanic", true, LevelThemeType::Volcanic, LevelThemeType::Volcanic},
                          Case{"swamp", true, LevelThemeType::Swamp, LevelThemeType::Swamp},
                          Case{"no landscape", false, LevelThemeType::Winter, LevelThemeType::Jungle}}) {
        SCOPED_TRACE(c.what);
        engine::RenderSettings::Reset();
        engine::RenderSettings::Current().fog = c.fog;
        // The theme is not passed to the builder; the haze is all this test sets to tell it.
        engine::RenderSettings::Current().fogColor = LandscapeLookOf(c.theme).sky;
        engine::GameObject& root = engine::GameObject::Create("LoadingScreen");
        root.SetActive(false);
        content::BuildLoadingCurtain(root);
        const LandscapeLook& look = LandscapeLookOf(c.expected);
        const engine::Transform& curtain = *root.transform().Find("Curtain");
        EXPECT_EQ(curtain.Find("Sky")->gameObject().GetComponent<engine::Image>()->color, look.sky);
        EXPECT_EQ(curtain.Find("Water")->gameObject().GetComponent<engine::Image>()->color, look.water);
        engine::Object::Destroy(root);
    }
}

}  // namespace
