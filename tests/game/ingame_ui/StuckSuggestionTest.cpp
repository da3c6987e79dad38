/*
 * Drives the stuck hint through physics steps with a kayak whose velocity is set by hand, then
 * reads whether the hint object is active and its animation playing. Each test starts from a run
 * already started by the fixture. Times are counted in steps of 0.02 s, so 45 steps make 0.9 s.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "game/flow/GameManager.h"
#include "game/ingame_ui/StuckSuggestion.h"
#include "tests/game/level_objects/SmallKayakFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr Vector3 kSlow{0.0f, 0.0f, 0.9f};
constexpr Vector3 kFast{0.0f, 0.0f, 3.0f};

class StuckSuggestionTest : public testsupport::SmallKayakFixture {
protected:
    void SetUp() override {
        GameObject::Create("GameManager").AddComponent<GameManager>();
        SpawnKayak(Vector3::zero);
        GameObject& hud = GameObject::Create("Hud");
        GameObject& hint = GameObject::Create("Hint", hud.transform());
        m_hint = hud.AddComponent<StuckSuggestion>();
        m_hint->m_content = hint;
        auto pulse = std::make_shared<engine::AnimationClip>("Pulse");
        pulse->SetCurve("", engine::AnimatedProperty::LocalScaleX,
                        engine::AnimationCurve({{0.0f, 1.0f}, {0.5f, 1.2f}, {1.0f, 1.0f}}));
        pulse->SetWrapMode(engine::WrapMode::Loop);
        auto& animator = hint.AddComponent<engine::Animation>();
        // With automatic play off, a playing animation means that the hint started it, which the
        // isPlaying checks rely on.
        animator.playAutomatically = false;
        animator.SetClip(pulse);
        m_hint->m_animator = animator;
        Steps(1);
        GameManager::Instance()->StartGame();
    }

    void Paddle(const Vector3& velocity, int steps) {
        // The velocity is set once, before the steps, and not renewed at each one.
        Player::Instance()->RB->SetVelocity(velocity);
        Steps(steps);
    }

    bool HintShown() const { return m_hint->m_content->activeSelf(); }

    engine::Ref<StuckSuggestion> m_hint;
};

struct SlowCase {
    int slowSteps;
    bool hintShown;
};

class StuckHintTimeTest : public StuckSuggestionTest, public ::testing::WithParamInterface<SlowCase> {};

TEST_P(StuckHintTimeTest, ShowsAfterMoreThanASecondOfSlowPaddling) {
    Paddle(kSlow, GetParam().slowSteps);
    EXPECT_EQ(HintShown(), GetParam().hintShown);
    EXPECT_EQ(m_hint->m_animator->isPlaying(), GetParam().hintShown);
}

INSTANTIATE_TEST_SUITE_P(SlowTimes, StuckHintTimeTest,
                         ::testing::Values(SlowCase{45, false},   // 0.9 s
                                           SlowCase{55, true}));  // 1.1 s

TEST_F(StuckSuggestionTest, SpeedingUpResetsTheSlowTime) {
    Paddle(kSlow, 45);
    Paddle(kFast, 1);
    // The slow steps add up to 90, or 1.8 s, so the hint would show here if the fast step had not
    // cleared the count.
    Paddle(kSlow, 45);
    EXPECT_FALSE(HintShown());
}

TEST_F(StuckSuggestionTest, TheHintStaysUntilTheKayakIsFastAgainThenHidesAtOnce) {
    Paddle(kSlow, 55);
    // The clip animates only the x scale, so y and z stay at 1.3 until hiding resets the whole
    // scale.
    m_hint->m_animator->transform().SetLocalScale({1.3f, 1.3f, 1.3f});  // mid-pulse
    Paddle(kSlow, 100);
    EXPECT_TRUE(HintShown());

    Paddle(kFast, 1);
    EXPECT_FALSE(HintShown());
    EXPECT_FALSE(m_hint->m_animator->isPlaying());
    EXPECT_EQ(m_hint->m_animator->transform().localScale(), Vector3::one);
}

TEST_F(StuckSuggestionTest, OutsideTheRaceTheHintKeepsItsLook) {
    Paddle(kSlow, 55);
    GameManager::Instance()->OnLevelEnd();
    // During the race a single fast step hides the hint; here twenty must not.
    Paddle(kFast, 20);
    EXPECT_TRUE(HintShown());
}

}  // namespace
