#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "content/Content.h"
#include "content/catalogue/Catalogue.h"
#include "content/levels/LevelBuilder.h"
#include "content/levels/TestRiver.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/store/Store.h"
#include "game/devtools/Autopilot.h"
#include "game/environment/VFX.h"
#include "game/ingame_ui/LevelStartRequest.h"
#include "game/kayak/IngameCamera.h"
#include "game/kayak/Player.h"
#include "game/kayak/PlayerFX.h"
#include "game/level_objects/Geysir.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WindowFixture.h"

namespace {

using engine::Vector3;
using testsupport::Picture;
using testsupport::Rgb;

constexpr const char* kScene = "EffectsRiver";
// Beside the racing line ahead of the start, where the running camera shows it.
constexpr Vector3 kGeyserAt{2.5f, 0.0f, 16.0f};
// Off the line too, seen in the screenshots.
constexpr Vector3 kWhirlpoolAt{-3.2f, 0.0f, 26.0f};
constexpr float kWarningStarts = 1.0f;  // seconds after the scene starts
constexpr float kWarningLasts = 2.5f;

// The test river with one geyser and a whirlpool, raced by the autopilot from its start
// button, in a real 1280x720 window. Every run of the scene starts alike and
// steps the same frames, so two runs that differ only in one effect show
// the same picture but for that effect.
class EffectsWindow : public ::testing::Test, protected testsupport::WindowFixture {
protected:
    void SetUp() override {
        if (!OpenWindow(1280, 720, "Kayak effects")) {
            GTEST_SKIP() << "no display: " << skipReason();
        }
        platform().SetPaced(false);
        engine::Input::Reset();
        engine().AttachStore(std::make_unique<engine::Store>(m_folder.path() / "settings.db"));
        content::RegisterAll(engine());
        content::BuildCatalogue(engine().prefabs());
        engine().scenes().Register(kScene, [] {
            content::LevelDescription river = content::TestRiver::Description();
            river.geysers.push_back(
                {kGeyserAt, kWarningStarts, kWarningLasts, 10.0f, 0.0f, 1.0f, 3.0f, 0.0f});
            river.whirlpools.emplace_back().position = kWhirlpoolAt;
            river.whirlpools.back().radius = 1.8f;
            content::LevelBuilder::Build(river);
        });
    }

    void TearDown() override {
        engine::Input::Reset();
        CloseWindow();
    }

    // A fresh run of the river, `change` applied once it is built, raced
    // from its first frame until `seconds` after its start; that frame is read.
    Picture Race(float seconds, const std::function<void()>& change) {
        engine().scenes().RequestLoad(kScene);
        engine().scenes().LoadPending();
        change();
        Player::Instance()->gameObject().AddComponent<Autopilot>().m_line = content::TestRiver::CentreLine();
        StepFrames(1);
        EXPECT_TRUE(LevelStartRequest::Press());
        RenderFrames(static_cast<int>(seconds / kFrame + 0.5f) - 1);
        return frame();
    }

    // The screen box (from the top left) `halfWidth` pixels either side of
    // `world` and from `below` pixels under it to `above` over it.
    struct Box {
        float x0, y0, x1, y1;
    };
    Box Around(const Vector3& world, float halfWidth, float below, float above) const {
        const Vector3 screen =
            IngameCamera::Instance()->GetComponent<engine::Camera>()->WorldToScreenPoint(world);
        const float fromTop = static_cast<float>(m_height) - screen.y;
        EXPECT_GT(screen.z, 0.0f) << "in front of the camera";
        return {screen.x - halfWidth, fromTop - above, screen.x + halfWidth, fromTop + below};
    }

    // Pixels of the box that are clearly brighter now than in `without`:
    // white water over the river's blues and greens.
    int Brightened(const Picture& without, const Box& box) const {
        int count = 0;
        for (float y = box.y0; y < box.y1; y += 1.0f) {
            for (float x = box.x0; x < box.x1; x += 1.0f) {
                const Rgb now = At(x, y);
                const Rgb before = without.At(x, y);
                count += (now.r + now.g + now.b) - (before.r + before.g + before.b) > 90 ? 1 : 0;
            }
        }
        return count;
    }

    testsupport::TempFolder m_folder;
};

TEST_F(EffectsWindow, TheGeyserFoamsAndSpitsClearlyBeforeItsBurst) {
    const float during = kWarningStarts + kWarningLasts * 0.5f;
    const Picture quiet =
        Race(during, [] { engine::Object::FindObjectOfType<Geysir>()->m_preBurstVFX = nullptr; });
    KeepScreenshotAs("effects-geyser-without-warning-1280x720.png");
    Race(during, [] {});
    KeepScreenshotAs("effects-geyser-warning-1280x720.png");
    const Geysir& geyser = *engine::Object::FindObjectOfType<Geysir>();
    ASSERT_TRUE(geyser.m_preBurstVFX->IsPlaying());
    ASSERT_FALSE(geyser.m_burstVFX->IsPlaying()) << "the warning comes before the burst";

    const Box vent = Around(kGeyserAt, 90.0f, 30.0f, 150.0f);
    EXPECT_GT(Brightened(quiet, vent), 600) << "a patch of white water the player cannot miss";
    const Box farBank = Around(kGeyserAt + Vector3(-9.0f, 0.0f, 0.0f), 60.0f, 30.0f, 60.0f);
    EXPECT_LT(Brightened(quiet, farBank), 20) << "only at the vent";

    RenderFrames(static_cast<int>((kWarningLasts * 0.5f + 0.4f) / kFrame));
    KeepScreenshotAs("effects-geyser-jet-1280x720.png");
    EXPECT_TRUE(geyser.m_burstVFX->IsPlaying());
}

TEST_F(EffectsWindow, TheBowThrowsSprayWhilePaddling) {
    const float paddled = 3.0f;
    const Picture dry =
        Race(paddled, [] { Player::Instance()->GetComponentInChildren<PlayerFX>(true)->m_sprayRate = 0.0f; });
    KeepScreenshotAs("effects-paddling-without-spray-1280x720.png");
    Race(paddled, [] {});
    KeepScreenshotAs("effects-paddling-spray-1280x720.png");
    const engine::Transform& kayak = Player::Instance()->transform();
    ASSERT_GT(Player::Instance()->RB->velocity().Magnitude(), 2.0f) << "paddling";

    const Box bow = Around(kayak.TransformPoint({0.0f, 0.0f, 0.6f}), 110.0f, 60.0f, 60.0f);
    EXPECT_GT(Brightened(dry, bow), 150);
    const Box ahead = Around(kayak.TransformPoint({0.0f, 0.0f, 12.0f}), 60.0f, 20.0f, 20.0f);
    EXPECT_LT(Brightened(dry, ahead), 20) << "only round the kayak";
}

}  // namespace
