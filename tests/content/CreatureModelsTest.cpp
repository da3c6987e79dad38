/*
 * Builds the animal, grabber and coin models in code and checks them against the clips that move
 * them. A clip curve names its part by a path below the model's root, so the main check walks each
 * path through the built hierarchy; a renamed or missing part shows up there. Triangle counts,
 * wrap modes and the coin's turning speed are checked besides.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/models/CreatureClips.h"
#include "content/models/CreatureModels.h"
#include "content/models/PropModels.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "tests/support/EngineFixture.h"

namespace {

using content::AnimalModel;
using engine::GameObject;
using Clips = std::vector<std::shared_ptr<const engine::AnimationClip>>;

// Enough to read as the animal, few enough for a phone.
constexpr size_t kMinTriangles = 50;
constexpr size_t kMaxTriangles = 2500;

class CreatureModelsTest : public testsupport::EngineFixture {
protected:
    // Walks the path one name at a time from the root and gives null as soon as a part is missing.
    // "Body/Head" looks up "Body" from 0 to 4, then "Head" from 5 to 9; from becomes 10, past the
    // size of 9, and the loop ends.
    static engine::Transform* Resolve(GameObject& root, const std::string& path) {
        engine::Transform* node = &root.transform();
        for (size_t from = 0; node != nullptr && from <= path.size();) {
            const size_t slash = std::min(path.find('/', from), path.size());
            node = node->Find(path.substr(from, slash - from));
            from = slash + 1;
        }
        return node;
    }

    // Adds up the meshes of the whole hierarchy, so the limits hold for a complete model and not
    // for each part.
    static size_t Triangles(const GameObject& root) {
        size_t triangles = 0;
        for (const auto* filter : root.GetComponentsInChildren<engine::MeshFilter>()) {
            triangles += filter->sharedMesh()->triangleCount();
        }
        return triangles;
    }

    static void ExpectEveryCurveFindsItsPart(GameObject& root, const Clips& clips) {
        for (const auto& clip : clips) {
            for (const auto& curve : clip->curves()) {
                EXPECT_NE(Resolve(root, curve.path), nullptr)
                    << root.name() << ": " << clip->name() << " " << curve.path;
            }
        }
    }
};

// The order matters: the test of the clip names pairs this list with its own list of kinds by
// position.
Clips AnimalClipList() {
    const content::AnimalClips& clips = content::AnimalClipSet();
    return {clips.idle, clips.sleep, clips.eat, clips.walk, clips.swim};
}

TEST_F(CreatureModelsTest, EveryAnimalIsAModestModelWithThePartsItsClipsMove) {
    for (AnimalModel model :
         {AnimalModel::Monkey, AnimalModel::Toucan, AnimalModel::Penguin, AnimalModel::Seal,
          AnimalModel::Lizard, AnimalModel::Frog, AnimalModel::Heron}) {
        GameObject& animal = GameObject::Create("Animal " + std::to_string(static_cast<int>(model)));
        content::BuildAnimalModel(animal, model);
        // Animals share one set of clips, so each model needs the parts of all five, even for a
        // movement that suits it poorly.
        ExpectEveryCurveFindsItsPart(animal, AnimalClipList());
        EXPECT_GE(Triangles(animal), kMinTriangles) << animal.name();
        EXPECT_LE(Triangles(animal), kMaxTriangles) << animal.name();
        EXPECT_GT(Resolve(animal, content::kAnimalHeadPath)->position().y, 0.05f) << animal.name();
    }
}

TEST_F(CreatureModelsTest, EveryAnimalClipLoopsUnderTheNameOfItsKind) {
    const Clips clips = AnimalClipList();
    const char* kinds[] = {"Idle", "Sleep", "Eat", "Walk", "Swim"};
    for (size_t i = 0; i < clips.size(); ++i) {
        EXPECT_EQ(clips[i]->name(), kinds[i]);
        EXPECT_EQ(clips[i]->wrapMode(), engine::WrapMode::Loop) << kinds[i];
        EXPECT_GT(clips[i]->length(), 0.0f) << kinds[i];
    }
}

TEST_F(CreatureModelsTest, TheGrabberHasThePartsAndClipsItsComponentAsksFor) {
    GameObject& creature = GameObject::Create("Grabber");
    engine::Transform& head = content::BuildGrabberModel(creature);
    // Compares addresses: the head the builder returns must be the very node that the path leads
    // to, not just one of the same name.
    EXPECT_EQ(&head, Resolve(creature, content::kGrabberHeadPath));
    const content::GrabberClips& clips = content::GrabberClipSet();
    ExpectEveryCurveFindsItsPart(creature, {clips.idle, clips.stare, clips.grab, clips.grabEnd});
    EXPECT_LE(Triangles(creature), kMaxTriangles);

    EXPECT_EQ(clips.stare->wrapMode(), engine::WrapMode::Loop);
    EXPECT_EQ(clips.grabEnd->wrapMode(), engine::WrapMode::ClampForever);
}

TEST_F(CreatureModelsTest, ACoinTurnsAQuarterInHalfASecond) {
    GameObject& coin = GameObject::Create("Coin");
    GameObject& look = content::BuildPropModel(coin, content::PropModel::Coin);
    look.AddComponent<engine::Animation>().SetClip(content::CoinSpinClip());
    // 25 frames of 0.02 s make the half second. At 180 degrees a second one frame is 3.6 degrees,
    // so the tolerance of 2 notices a single frame too many or too few.
    Frames(25, 0.02f);
    EXPECT_NEAR(look.transform().localEulerAngles().y, 90.0f, 2.0f);
}

}  // namespace
