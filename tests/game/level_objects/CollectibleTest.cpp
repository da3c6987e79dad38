/*
 * Checks the pickups of a level: coins collected by touching them with the kayak, prizes collected
 * by tapping the screen, and coin groups that show only some of their members. Pickup builds the
 * common part, and Coin and Prize add the trigger volume that the kayak or the tap has to hit.
 * Collected coins and owned prizes end up in the save, which the tests read back through GameSave.
 * Collecting hides the look and leaves the pickup object active, whereas a prize already owned
 * hides its whole object.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "game/level_objects/Collectibles.h"
#include "game/level_objects/IngameCollectible.h"
#include "game/level_objects/InputCollectible.h"
#include "game/level_objects/WorldRaycaster.h"
#include "game/shop/CustomizationLibrary.h"
#include "game/shop/ShopSave.h"
#include "tests/game/level_objects/LevelObjectFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class CollectibleTest : public testsupport::LevelObjectFixture {
protected:
    // An object with a look to hide, at `at`.
    template <class Kind>
    static Kind& Pickup(const char* name, const Vector3& at, engine::Transform* parent = nullptr) {
        // The position is set after parenting and in world space, so a coin in a group stands at
        // the given point wherever the group is.
        GameObject& object = parent ? GameObject::Create(name, *parent) : GameObject::Create(name);
        object.transform().SetPosition(at);
        auto& pickup = object.AddComponent<Kind>();
        // The look is a child object, because the pickup itself has to stay active after it is
        // collected.
        pickup.m_hideOnCollect.emplace_back(GameObject::Create("Model", object.transform()));
        return pickup;
    }

    static IngameCollectible& Coin(const Vector3& at, engine::Transform* parent = nullptr) {
        auto& coin = Pickup<IngameCollectible>("Coin", at, parent);
        TriggerVolume<engine::SphereCollider>(coin.gameObject()).SetRadius(1.0f);
        return coin;
    }

    static bool LookShown(const Collectible& pickup) { return pickup.m_hideOnCollect[0]->activeSelf(); }

    static CustomHelmet& GoldenHelmet() {
        return *CustomizationLibrary::Instance()->Helmets[CustomizationLibrary::kFoundItem];
    }
    static CustomPaddle& GoldenPaddle() {
        return *CustomizationLibrary::Instance()->Paddles[CustomizationLibrary::kFoundItem];
    }
};

TEST_F(CollectibleTest, TwoKayakPartsEnteringACoinInOneStepAddOneCoin) {
    AudioManager& audio = Audio();
    audio.SFX.CoinCollect.Clip = "Coin";
    Player& player = FreeKayak({0, 0, 0});
    // A second collider on the same kayak makes two entries in one step, of which only one may
    // count.
    AddKayakCollider(player, {0, 0, 0.6f});
    IngameCollectible& coin = Coin({0, 0, 10});
    VFX& sparkle = Effect();
    coin.m_collectVFX = sparkle;
    GameObject& crate = GameObject::Create("Crate");
    crate.AddComponent<engine::BoxCollider>();
    crate.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    crate.transform().SetPosition({0, 0, 10});
    Steps(2);
    ASSERT_FALSE(coin.Collected);  // something that is not the kayak collects nothing
    engine::Object::Destroy(crate);

    Teleport({0, 0, 10});
    Steps(1);
    EXPECT_EQ(GameSave::GetCoins(), 1);
    EXPECT_TRUE(coin.Collected);
    EXPECT_FALSE(LookShown(coin));
    EXPECT_TRUE(coin.gameObject().activeSelf());
    EXPECT_EQ(sparkle.PlayCount(), 1);
    EXPECT_EQ(audio.PlayedCount(), 1);
    EXPECT_EQ(audio.LastPlayedClip(), "Coin");

    // Going away and coming back gives a fresh entry into a coin that is already collected.
    Teleport({0, 0, 20});
    Teleport({0, 0, 10});
    Steps(1);
    EXPECT_EQ(GameSave::GetCoins(), 1);
}

class PrizeTest : public CollectibleTest {
protected:
    void SetUp() override {
        // At 1280 by 720 the middle is (640, 360), where TapTheMiddle points; the ray from there
        // runs along the z axis, on which the prizes and solids stand.
        engine::Screen::SetSize(1280, 720);
        GameObject& camera = GameObject::Create("Main Camera");
        camera.AddComponent<engine::Camera>();
        camera.AddComponent<WorldRaycaster>();
    }
    // The pointer state is static and would carry over into the next test.
    void TearDown() override { engine::Input::Reset(); }

    // A prize on the screen's centre line, with its tap volume.
    static InputCollectible& Prize(float distance) {
        auto& prize = Pickup<InputCollectible>("HiddenPrize", {0, 0, distance});
        TriggerVolume<engine::BoxCollider>(prize.gameObject());
        return prize;
    }

    // The box is 1 deep: at distance 6 it fills z 5.5 to 6.5, and its 3 by 3 face covers the
    // centre line.
    static void Solid(const char* name, float distance) {
        GameObject& object = GameObject::Create(name);
        object.transform().SetPosition({0, 0, distance});
        object.AddComponent<engine::BoxCollider>().SetSize({3, 3, 1});
    }

    // Press and release get a step each, so a second call counts as a new tap.
    void TapTheMiddle() {
        engine::Input::SetPointer(true, {640, 360});
        Steps(1);
        engine::Input::SetPointer(false, {640, 360});
        Steps(1);
    }
};

TEST_F(PrizeTest, ATapThroughARockCollectsThePrizeForGoodAndASecondTapDoesNothing) {
    AudioManager& audio = Audio();
    audio.SFX.HiddenObjectFound.Clip = "Found";
    Solid("BankRock", 6);
    InputCollectible& prize = Prize(10);
    prize.m_prizeHelmet = GoldenHelmet();
    // One solid stands in front of the prize and one behind it, so the prize is neither the
    // nearest nor the farthest thing on the ray.
    Solid("Bank", 14);
    Steps(1);
    ASSERT_TRUE(prize.gameObject().activeSelf());

    engine::LogCapture log;
    TapTheMiddle();
    EXPECT_TRUE(prize.Collected);
    EXPECT_FALSE(LookShown(prize));
    EXPECT_TRUE(GameSave::OwnsHelmet(GoldenHelmet()));
    EXPECT_FALSE(GameSave::OwnsPaddle(GoldenPaddle()));
    EXPECT_TRUE(log.Contains("Helmet collected: Golden", engine::LogLevel::Info));
    EXPECT_EQ(audio.PlayedCount(), 1);
    EXPECT_EQ(audio.LastPlayedClip(), "Found");

    engine::LogCapture secondTap;
    TapTheMiddle();
    EXPECT_EQ(audio.PlayedCount(), 1);
    EXPECT_FALSE(secondTap.Contains("collected"));
}

TEST_F(PrizeTest, APrizeOfBothItemsGivesBoth) {
    InputCollectible& prize = Prize(10);
    prize.m_prizeHelmet = GoldenHelmet();
    prize.m_prizePaddle = GoldenPaddle();
    Steps(1);
    TapTheMiddle();
    EXPECT_TRUE(GameSave::OwnsHelmet(GoldenHelmet()));
    EXPECT_TRUE(GameSave::OwnsPaddle(GoldenPaddle()));
}

TEST_F(PrizeTest, OnlyOwningThePrizeItselfHidesIt) {
    struct Case {
        const char* what;
        bool ownsHelmet;
        bool ownsPaddle;
        bool helmetPrize;
        bool shown;
    };
    // The second row is the telling one: an owned paddle must not hide a helmet prize.
    for (const Case& c : {Case{"owned helmet, helmet prize", true, false, true, false},
                          Case{"owned paddle, helmet prize", false, true, true, true},
                          Case{"owned paddle, paddle prize", false, true, false, false},
                          Case{"nothing owned, paddle prize", false, false, false, true}}) {
        // Ownership lives in the store, so the last row's items would otherwise still be owned.
        store().DeleteAll();
        if (c.ownsHelmet) {
            GameSave::SaveOwnedHelmet(GoldenHelmet());
        }
        if (c.ownsPaddle) {
            GameSave::SaveOwnedPaddle(GoldenPaddle());
        }
        InputCollectible& prize = Prize(10);
        if (c.helmetPrize) {
            prize.m_prizeHelmet = GoldenHelmet();
        } else {
            prize.m_prizePaddle = GoldenPaddle();
        }
        Steps(1);
        EXPECT_EQ(prize.gameObject().activeSelf(), c.shown) << c.what;
        engine::Object::Destroy(prize.gameObject());
        Steps(1);
    }
}

// Groups as a level scene holds them, so each load chooses again.
class CoinGroupTest : public CollectibleTest {
protected:
    void BuildGroupScene(int members) {
        // Here engine is an object the fixture inherits, not the namespace; engine:: still reaches
        // the namespace because lookup before :: ignores objects. The lambda runs later, at each
        // load, so it takes members by value.
        engine.scenes().Register("Group", [members] {
            GameObject& group = GameObject::Create("CoinGroup");
            group.AddComponent<Collectibles>();
            for (int i = 0; i < members; ++i) {
                Coin({static_cast<float>(i), 0, 0}, &group.transform());
            }
        });
    }

    // Which members are shown, by position, after a fresh load.
    std::set<int> LoadAndLook() {
        engine::SceneManager::LoadScene("Group");
        Steps(2);
        std::set<int> shown;
        for (const auto* coin : engine::Object::FindObjectsOfType<IngameCollectible>()) {
            // Members stand at x = 0, 1, 2 and so on, so x identifies a member across loads, which
            // build new objects. Coins the group has hidden are not expected among those found.
            shown.insert(static_cast<int>(coin->transform().position().x));
        }
        return shown;
    }
};

TEST_F(CoinGroupTest, AGroupOfEightShowsFiveChosenAnewOnEachLoad) {
    BuildGroupScene(8);
    // Equal choices collapse in the outer set, so a size above 1 means that at least two loads
    // differed.
    std::set<std::set<int>> choices;
    for (int load = 0; load < 10; ++load) {
        const std::set<int> shown = LoadAndLook();
        EXPECT_EQ(shown.size(), 5u);
        choices.insert(shown);
    }
    // Ten loads choosing the same five of 56 sets would be a 1 in 56^9 chance.
    EXPECT_GT(choices.size(), 1u);
}

TEST_F(CoinGroupTest, AGroupSmallerThanFiveShowsAllItsMembers) {
    engine::LogCapture log;
    BuildGroupScene(3);
    EXPECT_EQ(LoadAndLook(), (std::set<int>{0, 1, 2}));
    EXPECT_TRUE(log.Contains("all of them are shown", engine::LogLevel::Warning));
}

}  // namespace
