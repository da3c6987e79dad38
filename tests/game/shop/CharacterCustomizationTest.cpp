/*
 * Checks how a paddler model is dressed: from the save when it starts, or by SetHelmet and
 * SetPaddle later. Items hang as children under two attachment nodes, so the tests count those
 * children and look at their names, materials and layers. A ghost is not dressed from the save,
 * and a model for the interface changes its layer.
 */
#include <gtest/gtest.h>

#include "content/catalogue/Catalogue.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/render/MeshRenderer.h"
#include "game/shop/CharacterCustomization.h"
#include "game/shop/CustomizationLibrary.h"
#include "game/shop/ShopSave.h"
#include "tests/support/LaunchedGameFixture.h"

namespace {

using engine::GameObject;

class Paddler : public testsupport::LaunchedGameFixture {
protected:
    void SetUp() override { content::BuildCatalogue(engine.prefabs()); }

    // A paddler model with its two attachment points, dressed when it starts.
    CharacterCustomization& MakePaddler(bool ghost, bool ui = false) {
        GameObject& model = GameObject::Create(ghost ? "Ghost paddler" : "Paddler");
        // Kept inactive while its fields are filled in, so that the outfit does not start before
        // it knows its nodes and whether it is a ghost; it is switched on last.
        model.SetActive(false);
        auto& outfit = model.AddComponent<CharacterCustomization>();
        outfit.m_isGhost = ghost;
        outfit.m_isUI = ui;
        outfit.m_helmetNode = GameObject::Create("HelmetNode", model.transform()).transform();
        outfit.m_paddleNode = GameObject::Create("PaddleNode", model.transform()).transform();
        outfit.m_ghostMaterial = std::make_shared<engine::Material>("Ghost");
        model.SetActive(true);
        return outfit;
    }

    // Looks at the first child only, so the node must hold an item; the tests assert the child
    // count before they call it.
    static const std::string& Worn(const engine::Ref<engine::Transform>& node) {
        return node->GetChild(0).gameObject().name();
    }

    CustomizationLibrary& library() { return *CustomizationLibrary::Instance(); }
};

TEST_F(Paddler, WearsTheGoldenItemsItOwnsAndTheDefaultsOtherwise) {
    // Owning the golden paddle is enough to wear it, as nothing here selects it. The helmet, not
    // owned in gold, stays the default.
    GameSave::SaveOwnedPaddle(*library().Paddles[1]);
    auto& outfit = MakePaddler(false);
    Frames(1);
    ASSERT_EQ(outfit.m_helmetNode->childCount(), 1);
    ASSERT_EQ(outfit.m_paddleNode->childCount(), 1);
    EXPECT_EQ(Worn(outfit.m_helmetNode), "Helmet_DefaultRed");
    EXPECT_EQ(Worn(outfit.m_paddleNode), "Paddle_Golden");
    EXPECT_EQ(outfit.m_helmetNode->GetChild(0).localPosition(), engine::Vector3::zero);
}

TEST_F(Paddler, ChangingTheHelmetTwiceLeavesOneHelmet) {
    auto& outfit = MakePaddler(false);
    Frames(1);
    // Both changes fall within one frame, so the second has to replace a helmet that was itself
    // put on only just now; the count is taken after a further frame.
    outfit.SetHelmet(*library().Helmets[1]);
    outfit.SetHelmet(*library().Helmets[0]);
    Frames(1);
    ASSERT_EQ(outfit.m_helmetNode->childCount(), 1);
    EXPECT_EQ(Worn(outfit.m_helmetNode), "Helmet_DefaultRed");
}

TEST_F(Paddler, OnlyAGhostsItemsTakeTheGhostMaterial) {
    auto& ghost = MakePaddler(true);
    auto& player = MakePaddler(false);
    Frames(1);
    // A node without children also means that the items must be set by hand before their renderers
    // can be looked up.
    EXPECT_EQ(ghost.m_helmetNode->childCount(), 0);  // ghosts are dressed by their playback
    ghost.SetHelmet(*library().Helmets[1]);
    ghost.SetPaddle(*library().Paddles[0]);
    auto renderer = [](const engine::Ref<engine::Transform>& node) {
        return node->GetChild(0).gameObject().GetComponentInChildren<engine::MeshRenderer>();
    };
    EXPECT_EQ(renderer(ghost.m_helmetNode)->material(), ghost.m_ghostMaterial);
    EXPECT_EQ(renderer(ghost.m_paddleNode)->material(), ghost.m_ghostMaterial);
    // The player has the same ghost material assigned, so the flag alone must decide whether it is
    // used.
    EXPECT_NE(renderer(player.m_helmetNode)->material(), ghost.m_ghostMaterial);
}

TEST_F(Paddler, AModelShownInTheInterfaceMovesToTheUiLayer) {
    auto& outfit = MakePaddler(false, true);
    Frames(1);
    const int ui = engine::LayerMask::NameToLayer("UI");
    EXPECT_EQ(outfit.gameObject().layer(), ui);
    // Two levels below the node: the layer has to reach the parts inside the attached helmet too,
    // not just the model's root.
    EXPECT_EQ(outfit.m_helmetNode->GetChild(0).GetChild(0).gameObject().layer(), ui);
}

}  // namespace
