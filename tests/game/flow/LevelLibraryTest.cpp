/*
 * Checks how a level is looked up by its number and how a finish time turns into stars. The lookup
 * cases use a catalogue of three levels numbered from 1, while the star cases need only a bare
 * LevelData.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/flow/LevelLibrary.h"
#include "tests/support/EngineFixture.h"

namespace {

class LevelLibraryTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        engine::GameObject& catalogue = engine::GameObject::Create("Levels");
        auto& library = catalogue.AddComponent<LevelLibrary>();
        for (int index = 1; index <= 3; ++index) {
            auto& level =
                engine::GameObject::Create("Level", catalogue.transform()).AddComponent<LevelData>();
            level.Index = index;
            library.Levels.push_back(level);
        }
    }
};

TEST_F(LevelLibraryTest, IndicesAreClampedToTheList) {
    // Anything below 1 gives the first level and anything above 3 the last, so a lookup in a
    // filled list does not fail.
    const std::pair<int, int> cases[] = {{1, 1}, {2, 2}, {3, 3}, {0, 1}, {-4, 1}, {4, 3}, {99, 3}};
    for (const auto& [asked, got] : cases) {
        EXPECT_EQ(LevelLibrary::GetLevelDataByIndex(asked)->Index, got) << asked;
    }
    EXPECT_EQ(LevelLibrary::GetPreviousLevel(*LevelLibrary::GetLevelDataByIndex(1))->Index, 1);
    EXPECT_EQ(LevelLibrary::GetPreviousLevel(*LevelLibrary::GetLevelDataByIndex(3))->Index, 2);
}

TEST(LevelDataStars, ATimeOnALimitEarnsThatStar) {
    LevelData level;
    level.StarLimit1 = 60.0f;
    level.StarLimit2 = 50.0f;
    level.StarLimit3 = 45.0f;
    // 45.01 misses the 45 limit but is within 50, so it earns two stars. Zero and negative times
    // earn none, although they lie below all three limits.
    const std::pair<float, int> cases[] = {{45.0f, 3}, {45.01f, 2}, {50.0f, 2}, {59.9f, 1},
                                           {60.5f, 0}, {0.0f, 0},   {-0.01f, 0}};
    for (const auto& [time, stars] : cases) {
        EXPECT_EQ(level.StarsFor(time), stars) << time;
    }
}

}  // namespace
