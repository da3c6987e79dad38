/*
 * Plays the finding of a hidden prize from the tap to the accept button. The tap collects the
 * prize, the item is recorded as owned and put on the paddler, and a popup shows it while the game
 * stands still; accepting lets the game speed up again. The tests read the outcome from the time
 * scale, the save, the paddler's nodes and the popup. Time scale and input are shared by the whole
 * game, so they are reset after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ui/GenericLayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/kayak/Player.h"
#include "game/level_objects/InputCollectible.h"
#include "game/level_objects/WorldRaycaster.h"
#include "game/shop/CharacterCustomization.h"
#include "game/shop/CustomizationLibrary.h"
#include "game/shop/ShopSave.h"
#include "game/ui/PopupManager.h"
#include "game/ui/Popup_ObjectFound.h"
#include "game/ui/UI_Generic.h"
#include "tests/support/KayakFixture.h"
#include "tests/support/ScriptTap.h"

namespace {

using engine::GameObject;
using engine::Time;

// The real kayak behind a level camera that collects prizes by tap, the
// generic layer as a level holds it, and a prize straight ahead.
class ObjectFoundTest : public testsupport::KayakFixture {
protected:
    void SetUp() override {
        // The tests tap at (640, 360), the centre of this screen size, where the camera looks
        // straight at the prize.
        engine::Screen::SetSize(1280, 720);
        engine::Input::Reset();
        SpawnKayak({0.0f, 0.0f, -30.0f});
        GameObject& camera = GameObject::Create("Main Camera");
        camera.AddComponent<engine::Camera>();
        camera.AddComponent<WorldRaycaster>();
        GameObject::Instantiate(*engine.prefabs().Find(content::kGenericLayerPrefab));
        GameObject& prize = GameObject::Create("HiddenPrize");
        prize.transform().SetPosition({0.0f, 0.0f, 10.0f});
        prize.AddComponent<engine::BoxCollider>().SetTrigger(true);
        m_prize = &prize.AddComponent<InputCollectible>();
        // The layer and the prize get one step to come to life before the popup is looked up and
        // anything is tapped.
        Steps(1);
        popup = UI_Generic::Instance()->Popup_ObjectFound.Get();
        ASSERT_NE(popup, nullptr);
    }
    void TearDown() override {
        Time::SetTimeScale(1.0f);
        engine::Input::Reset();
    }

    void TapThePrize() {
        // Both pointer changes are given before the single step, so one step sees the whole tap.
        engine::Input::SetPointer(true, {640, 360});
        engine::Input::SetPointer(false, {640, 360});
        Steps(1);
    }

    // The item worn on, or shown under, `node`: its one child not being
    // destroyed.
    template <class Item>
    static const Item* ItemUnder(const engine::Transform& node) {
        // An item that has been replaced can still be listed as a child until its destruction is
        // carried out, so it is passed over. The result is null when no child is left or when the
        // remaining one is not an Item.
        for (engine::Transform* child : node.children()) {
            if (!child->gameObject().IsDestroyRequested()) {
                return child->gameObject().GetComponent<Item>();
            }
        }
        return nullptr;
    }

    // Visits the whole tree below the object, since each object has a layer of its own. Once one
    // differs, the remaining branches are no longer entered.
    static bool AllOnLayer(const GameObject& object, int layer) {
        bool all = object.layer() == layer;
        for (engine::Transform* child : object.transform().children()) {
            all = all && AllOnLayer(child->gameObject(), layer);
        }
        return all;
    }

    static CharacterCustomization& Paddler() {
        return *Player::Instance()->GetComponentInChildren<CharacterCustomization>();
    }
    static const CustomizationLibrary& Library() { return *CustomizationLibrary::Instance(); }

    InputCollectible* m_prize = nullptr;
    Popup_ObjectFound* popup = nullptr;
};

TEST_F(ObjectFoundTest, AFoundHelmetFreezesTheGameDressesThePaddlerAndShowsItOverTheInterface) {
    m_prize->m_prizeHelmet = Library().Helmets[CustomizationLibrary::kFoundItem];
    const CustomHelmet& golden = *m_prize->m_prizeHelmet;
    // The paddler must start in another helmet, or the check after the tap would pass without any
    // change.
    ASSERT_NE(ItemUnder<CustomHelmet>(*Paddler().m_helmetNode)->Type, golden.Type);

    TapThePrize();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(popup->IsShown());
    EXPECT_EQ(popup->m_text->text(), golden.DisplayName);
    EXPECT_TRUE(GameSave::OwnsHelmet(golden));
    const CustomHelmet* worn = ItemUnder<CustomHelmet>(*Paddler().m_helmetNode);
    ASSERT_NE(worn, nullptr);
    EXPECT_EQ(worn->Type, golden.Type);
    const CustomHelmet* shown = ItemUnder<CustomHelmet>(*popup->m_helmetNode);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Type, golden.Type);
    EXPECT_TRUE(AllOnLayer(shown->gameObject(), engine::LayerMask::NameToLayer("UI")));
    EXPECT_EQ(shown->transform().localScale(), engine::Vector3::one);

    // The position is compared exactly: the popup's clip moves on for 30 steps, but the kayak must
    // not drift at all.
    const engine::Vector3 kayakAt = Player::Instance()->transform().position();
    Steps(30);  // the appear clip, stepped by hand over the frozen game
    EXPECT_EQ(Player::Instance()->transform().position(), kayakAt);
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(ObjectFoundTest, AcceptClosesThePopupAndTheGameSpeedsUpOverAbout34Frames) {
    m_prize->m_prizePaddle = Library().Paddles[CustomizationLibrary::kFoundItem];
    TapThePrize();
    EXPECT_EQ(ItemUnder<CustomPaddle>(*Paddler().m_paddleNode)->Type, CustomPaddle::PaddleType::Golden);
    EXPECT_EQ(ItemUnder<CustomPaddle>(*popup->m_paddleNode)->Type, CustomPaddle::PaddleType::Golden);
    // The popup has to finish appearing first, because the interface takes no input while a popup
    // moves.
    Steps(30);
    ASSERT_TRUE(testsupport::ScriptTap(engine, "Popup_ObjectFound/AcceptButton", kStep));

    // The first entry is the scale right after the tap on the button, before any further step. The
    // limit of 100 entries ends the loop if the scale never reaches 1.
    std::vector<float> scales{Time::timeScale()};
    while (Time::timeScale() < 1.0f && scales.size() < 100) {
        Steps(1);
        scales.push_back(Time::timeScale());
    }
    // With at most 0.031 added a frame, going from 0 to 1 takes at least 33 frames (32 x 0.031 is
    // 0.992). The upper bound keeps the return from dragging on.
    EXPECT_GE(scales.size(), 33u);
    EXPECT_LE(scales.size(), 36u);
    for (size_t i = 1; i < scales.size(); ++i) {
        EXPECT_GE(scales[i], scales[i - 1]) << "frame " << i;
        EXPECT_LE(scales[i] - scales[i - 1], 0.031f) << "frame " << i;
    }
    EXPECT_FALSE(popup->IsShown());
    EXPECT_TRUE(UI_Generic::Instance()->PopupManager->Popups().empty());
}

// Over a notice still appearing the open is dropped, and the game must not
// stay frozen; over a notice at rest the notice gives way.
TEST_F(ObjectFoundTest, AFindOverAnotherPopupFreezesOnlyWhenItsPopupOpens) {
    for (const bool noticeAtRest : {false, true}) {
        SCOPED_TRACE(noticeAtRest ? "notice at rest" : "notice appearing");
        // Both passes run in one fixture, so the helmet saved by the first would otherwise make
        // the ownership check of the second pass by itself.
        store().DeleteAll();
        GameObject& prize = GameObject::Create("Prize");
        // The two prizes and the fixture's own at depth 10 lie on the same line of sight, each at
        // its own depth.
        prize.transform().SetPosition({0.0f, 0.0f, noticeAtRest ? 12.0f : 11.0f});
        prize.AddComponent<engine::BoxCollider>().SetTrigger(true);
        prize.AddComponent<InputCollectible>().m_prizeHelmet =
            Library().Helmets[CustomizationLibrary::kFoundItem];
        m_prize->Collected = true;  // the fixture's own prize stays out of this
        UI_Generic::Instance()->PopupNotification("Failed to load ghost. Try another one!");
        // With no steps the notice is still at the start of its appear clip; 30 steps bring it to
        // rest.
        Steps(noticeAtRest ? 30 : 0);
        engine::LogCapture log;
        TapThePrize();
        EXPECT_EQ(log.Contains("could not open now"), !noticeAtRest);
        // Over a notice at rest the game is frozen right after the tap, though the popup is
        // checked only after 30 more steps, when the notice has given way. Over a moving notice
        // the open is refused and the scale must stay at 1.
        EXPECT_EQ(Time::timeScale(), noticeAtRest ? 0.0f : 1.0f);
        Steps(30);
        EXPECT_EQ(popup->IsShown(), noticeAtRest);
        EXPECT_EQ(Time::timeScale(), noticeAtRest ? 0.0f : 1.0f);
        EXPECT_TRUE(GameSave::OwnsHelmet(*Library().Helmets[CustomizationLibrary::kFoundItem]))
            << "found all the same";
        // The notice was only hidden and returns once the find is accepted, so it is closed too.
        // The 60 steps leave room for the speed-up of about 34 frames and for the notice to appear
        // again.
        if (noticeAtRest) {
            ASSERT_TRUE(testsupport::ScriptTap(engine, "Popup_ObjectFound/AcceptButton", kStep));
            Steps(60);
            ASSERT_TRUE(testsupport::ScriptTap(engine, "Popup_Generic/OkButton", kStep));
            Steps(30);
        }
        Time::SetTimeScale(1.0f);
    }
}

}  // namespace
