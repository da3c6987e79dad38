/*
 * Builds boats, wearables, props and the paddler in code and checks what the game relies on:
 * triangle counts, sizes, distinct looks, node paths, clips and stroke events. The model tests
 * fetch the mesh from a child named Model and measure it directly, without running a frame. The
 * paddler tests wire model, event relay and animation player together and then advance frames, so
 * that clips move the nodes and strokes raise the counters. The last test spawns a whole kayak and
 * checks that the same pieces arrive assembled and follow the state of the race.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "content/models/BoatModels.h"
#include "content/models/PaddlerClips.h"
#include "content/models/PaddlerModel.h"
#include "content/models/PropModels.h"
#include "content/models/WearableModels.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/kayak/PlayerAnimationProxy.h"
#include "game/kayak/PlayerAnimator.h"
#include "game/shop/CharacterCustomization.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/KayakFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using BoatType = CustomBoat::BoatType;

// Enough to read as its shape, few enough for a phone.
constexpr size_t kMinTriangles = 50;
constexpr size_t kMaxTriangles = 2500;

// The builders put the mesh on a child, not on the object they are given, so the tests go through
// here. The result refers to the filter's own mesh and is valid only while that mesh lives.
const engine::Mesh& ModelMesh(const GameObject& parent) {
    const engine::Transform* model = parent.transform().Find("Model");
    EXPECT_NE(model, nullptr) << parent.name();
    const auto* filter = model->gameObject().GetComponent<engine::MeshFilter>();
    EXPECT_NE(filter, nullptr) << parent.name();
    return *filter->sharedMesh();
}

// The colour covering most of the model's surface.
engine::Color MainColour(const engine::Mesh& mesh) {
    // Summed per exact colour, each triangle taking the colour of its first corner. The cross
    // product's length is twice the area: corners (0,0,0), (1,0,0) and (0,1,0) add 1, not 0.5. The
    // factor is the same for every triangle, so the ranking is unaffected.
    std::map<std::tuple<float, float, float>, float> areas;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vector3& a = mesh.positions[mesh.indices[i]];
        const Vector3& b = mesh.positions[mesh.indices[i + 1]];
        const Vector3& c = mesh.positions[mesh.indices[i + 2]];
        const engine::Color& colour = mesh.colors[mesh.indices[i]];
        areas[{colour.r, colour.g, colour.b}] += Vector3::Cross(b - a, c - a).Magnitude();
    }
    // Needs a mesh with at least one triangle, or there is no entry to pick. On a tie the first in
    // key order wins, the one with less red.
    const auto most = std::max_element(areas.begin(), areas.end(),
                                       [](const auto& x, const auto& y) { return x.second < y.second; });
    const auto [r, g, b] = most->first;
    return {r, g, b, 1.0f};
}

// Both limits are inclusive. One colour per vertex is also what MainColour depends on, as it looks
// colours up by vertex index.
void ExpectModestMesh(const engine::Mesh& mesh, const std::string& what) {
    EXPECT_GE(mesh.triangleCount(), kMinTriangles) << what;
    EXPECT_LE(mesh.triangleCount(), kMaxTriangles) << what;
    EXPECT_EQ(mesh.colors.size(), mesh.vertexCount()) << what;
}

class ModelsTest : public testsupport::EngineFixture {};

TEST_F(ModelsTest, EveryBoatIsOneModestMeshAsLargeAsItsFootprint) {
    for (int i = 0; i < CustomBoat::kBoatTypeCount; ++i) {
        const auto type = static_cast<BoatType>(i);
        const std::string& name = CustomBoat::TypeName(type);
        GameObject& boat = GameObject::Create(name);
        content::BuildBoatModel(boat, type);

        const engine::Mesh& mesh = ModelMesh(boat);
        ExpectModestMesh(mesh, name);
        const Vector3 size = mesh.CalculateBounds().size();
        const content::BoatFootprint footprint = content::BoatModelFootprint(type);
        // Length runs along z and width along x. The tolerance scales with the boat: a footprint 4
        // m long accepts 3.4 to 4.6 m.
        EXPECT_NEAR(size.z, footprint.length, footprint.length * 0.15f) << name;
        EXPECT_NEAR(size.x, footprint.width, footprint.width * 0.15f) << name;
    }
}

TEST_F(ModelsTest, NoTwoBoatsShareTheirColourAndSize) {
    std::vector<std::pair<engine::Color, Vector3>> looks;
    for (int i = 0; i < CustomBoat::kBoatTypeCount; ++i) {
        GameObject& boat = GameObject::Create("Boat");
        content::BuildBoatModel(boat, static_cast<BoatType>(i));
        const engine::Mesh& mesh = ModelMesh(boat);
        looks.emplace_back(MainColour(mesh), mesh.CalculateBounds().size());
    }
    for (size_t a = 0; a < looks.size(); ++a) {
        // Starting at a + 1 compares each pair once and never a boat with itself.
        for (size_t b = a + 1; b < looks.size(); ++b) {
            const bool sameColour = looks[a].first == looks[b].first;
            // Distance between the two size vectors, so small differences on several axes add up.
            // Two boats may share a colour or a size, but not both.
            const bool sameSize = Vector3::Distance(looks[a].second, looks[b].second) < 0.05f;
            EXPECT_FALSE(sameColour && sameSize) << CustomBoat::TypeName(static_cast<BoatType>(a)) << " and "
                                                 << CustomBoat::TypeName(static_cast<BoatType>(b));
        }
    }
}

TEST_F(ModelsTest, EachWearableIsASingleMeshAndTheGoldenOnesLookDifferent) {
    GameObject& red = GameObject::Create("Red");
    GameObject& golden = GameObject::Create("Golden");
    content::BuildHelmetModel(red, CustomHelmet::HelmetType::DefaultRed);
    content::BuildHelmetModel(golden, CustomHelmet::HelmetType::Golden);
    GameObject& wooden = GameObject::Create("Wooden");
    GameObject& goldenPaddle = GameObject::Create("GoldenPaddle");
    content::BuildPaddleModel(wooden, CustomPaddle::PaddleType::DefaultWooden);
    content::BuildPaddleModel(goldenPaddle, CustomPaddle::PaddleType::Golden);

    for (GameObject* item : {&red, &golden, &wooden, &goldenPaddle}) {
        ExpectModestMesh(ModelMesh(*item), item->name());
        // A ghost's material goes to the first renderer only: it must be the whole item.
        EXPECT_EQ(item->GetComponentsInChildren<engine::MeshRenderer>().size(), 1u) << item->name();
    }
    EXPECT_NE(MainColour(ModelMesh(red)), MainColour(ModelMesh(golden)));
    EXPECT_NE(MainColour(ModelMesh(wooden)), MainColour(ModelMesh(goldenPaddle)));
    EXPECT_GT(ModelMesh(wooden).CalculateBounds().size().x, 2.0f);  // reaches the water on both sides
}

TEST_F(ModelsTest, EveryPropBuildsAModestMesh) {
    // Listed by hand: a new prop is tested only once it is added here. A failure names the prop by
    // its enum number.
    for (content::PropModel prop :
         {content::PropModel::Log, content::PropModel::Box, content::PropModel::Rock,
          content::PropModel::Coin, content::PropModel::GeyserVent, content::PropModel::WhirlpoolRing,
          content::PropModel::BoostPadArrows, content::PropModel::ExplosiveBarrel,
          content::PropModel::FinishFlagPole, content::PropModel::PrizeChest}) {
        GameObject& object = GameObject::Create("Prop");
        content::BuildPropModel(object, prop);
        ExpectModestMesh(ModelMesh(object), "prop " + std::to_string(static_cast<int>(prop)));
    }
}

// A paddler as the kayak carries it: model, relay and animation player.
class PaddlerTest : public testsupport::EngineFixture {
protected:
    // The members below are initialised first, so the relay and the animation player already sit
    // on the paddler when the model is built. The rig must be filled before its blades are handed
    // to the relay.
    PaddlerTest() {
        rig = content::BuildPaddlerModel(paddler);
        proxy.PaddlePosLeft = rig.bladeLeft;
        proxy.PaddlePosRight = rig.bladeRight;
        content::AddPaddlerClips(animation);
        proxy.OnLeftPaddle.Subscribe([this] { ++leftStrokes; });
        proxy.OnRightPaddle.Subscribe([this] { ++rightStrokes; });
    }

    // Has to stay above the proxy and animation members: they are initialised in this order and
    // add their components to this object.
    GameObject& paddler = GameObject::Create("Paddler");
    content::PaddlerRig rig;
    PlayerAnimationProxy& proxy = paddler.AddComponent<PlayerAnimationProxy>();
    engine::Animation& animation = paddler.AddComponent<engine::Animation>();
    // Walks the path one name at a time and gives null at the first missing node. For "A/B", the
    // first round takes "A" and moves to index 2, the second takes "B" and moves to 4, past the
    // length of 3, which ends the loop.
    engine::Transform* Resolve(const std::string& path) const {
        engine::Transform* node = &paddler.transform();
        size_t from = 0;
        while (node != nullptr && from <= path.size()) {
            const size_t slash = std::min(path.find('/', from), path.size());
            node = node->Find(path.substr(from, slash - from));
            from = slash + 1;
        }
        return node;
    }
    // Where a paddle blade is: one metre along the shaft from the hands.
    float TipHeight(float side) const { return rig.paddleNode->TransformPoint({side, 0.0f, 0.0f}).y; }

    int leftStrokes = 0;
    int rightStrokes = 0;
};

TEST_F(PaddlerTest, HasTheNodesItsClipsAnimateAndItsItemsHangOn) {
    for (const auto& clip : content::PaddlerClips()) {
        for (const auto& curve : clip->curves()) {
            // A curve whose path leads nowhere would have no node to move, so each path must
            // resolve in the built model.
            EXPECT_NE(Resolve(curve.path), nullptr) << clip->name() << ": " << curve.path;
        }
    }
    // Hanging under the head and the arms, the items follow whatever the clips do to those nodes.
    EXPECT_EQ(rig.helmetNode->parent(), Resolve(content::kPaddlerHeadPath));
    EXPECT_EQ(rig.paddleNode->parent(), Resolve(content::kPaddlerArmsPath));
    // Both nodes start empty; on a dressed kayak, as the last test shows, each holds one child.
    EXPECT_EQ(rig.helmetNode->childCount(), 0);
    EXPECT_EQ(rig.paddleNode->childCount(), 0);
    EXPECT_LT(rig.bladeLeft->position().x, 0.0f);
    EXPECT_GT(rig.bladeRight->position().x, 0.0f);
    EXPECT_GT(rig.helmetNode->position().y, rig.paddleNode->position().y);
}

TEST_F(PaddlerTest, EveryClipPlayerAnimatorAsksForExistsAndLoops) {
    PlayerAnimator& animator = GameObject::Create("Kayak").AddComponent<PlayerAnimator>();
    // The names come from the animator's own fields, so renaming a clip on one side only fails
    // here.
    for (const std::string& name :
         {animator.m_clipPrewarm, animator.m_clipPaddleIdle, animator.m_clipPaddleLeft,
          animator.m_clipPaddleRight, animator.m_clipCheer}) {
        const auto clip = animation.GetClip(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->wrapMode(), engine::WrapMode::Loop) << name;
        EXPECT_GT(clip->length(), 0.0f) << name;
    }
}

TEST_F(PaddlerTest, AHeldStrokeRaisesItsBladeOncePerLoopOnItsSideOnly) {
    struct Case {
        const char* clip;
        int expectedLeft;
        int expectedRight;
    };
    // The left clip's length sets the time for all three cases, so the right clip must last as
    // long to give its three strokes.
    const float stroke = animation.GetClip("PaddleLeft")->length();
    for (const Case& c : {Case{"PaddleLeft", 3, 0}, Case{"PaddleRight", 0, 3}, Case{"PaddleIdle", 0, 0}}) {
        // Counters and playback both start afresh, so no stroke of the previous case is counted in
        // this one.
        leftStrokes = rightStrokes = 0;
        animation.Stop();
        ASSERT_TRUE(animation.Play(c.clip));
        // Three loops in steps of 0.02 s: a 0.8 s stroke gives 120 frames. The cast drops any part
        // of a frame left over.
        Frames(static_cast<int>(3.0f * stroke / 0.02f), 0.02f);
        EXPECT_EQ(leftStrokes, c.expectedLeft) << c.clip;
        EXPECT_EQ(rightStrokes, c.expectedRight) << c.clip;
    }
}

TEST_F(PaddlerTest, TheBladeOfTheStrokeSideIsTheLowerOneWhenItEntersTheWater) {
    struct Case {
        const char* clip;
        int* strokes;
        float side;
    };
    for (const Case& c :
         {Case{"PaddleLeft", &leftStrokes, -1.0f}, Case{"PaddleRight", &rightStrokes, 1.0f}}) {
        animation.Stop();
        animation.Play(c.clip);
        // Stops in the very frame that reports the stroke, so the pose measured below is the one
        // at that moment. The limit of 100 frames, 2 s, ends the wait if no stroke comes.
        for (int frame = 0; frame < 100 && *c.strokes == 0; ++frame) {
            Frames(1, 0.02f);
        }
        ASSERT_EQ(*c.strokes, 1) << c.clip;
        // A side of -1 is the left blade and 1 the right. The 0.2 margin asks for a clear tilt,
        // not a nearly level shaft.
        EXPECT_LT(TipHeight(c.side), TipHeight(-c.side) - 0.2f) << c.clip;
    }
}

class KayakModelTest : public testsupport::KayakFixture {};

TEST_F(KayakModelTest, TheKayakCarriesItsBoatModelAndADressedAnimatedPaddler) {
    Player& player = SpawnKayak();
    ASSERT_NE(player.transform().Find("Paddler"), nullptr);
    GameObject& paddler = player.transform().Find("Paddler")->gameObject();
    auto* outfit = paddler.GetComponent<CharacterCustomization>();
    ASSERT_NE(outfit, nullptr);
    EXPECT_EQ(outfit->m_helmetNode->childCount(), 1);
    EXPECT_EQ(outfit->m_paddleNode->childCount(), 1);

    auto* animation = paddler.GetComponent<engine::Animation>();
    ASSERT_NE(animation, nullptr);
    // Checked before Race(), because the start of the race is what ends this clip.
    EXPECT_TRUE(animation->IsPlaying("Prewarm"));
    Race();
    Steps(30);  // no input: the kayak asks for the idle clip
    EXPECT_TRUE(animation->IsPlaying("PaddleIdle"));
    EXPECT_FALSE(animation->IsPlaying("Prewarm"));

    // The boat, the paddler's legs, body, head and arms, the helmet and the paddle.
    EXPECT_EQ(player.GetComponentsInChildren<engine::MeshFilter>().size(), 7u);
}

}  // namespace
