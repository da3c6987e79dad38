/*
 * Runs two components through a single frame in small scenes and reads back what they changed.
 * Drawn and Spinner build the objects. One test hands several renderers the same material and
 * looks at the queue each ends up with; the other compares the clip speeds of three spinners, two
 * of them with equal seeds. Everything is configured before Frames(1), and the results are read
 * after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/environment/SetRenderQueue.h"
#include "game/environment/VariateAnimationSpeed.h"
#include "tests/support/GameFixture.h"

namespace {

using engine::Material;

class RenderQueueAndAnimationSpeedTest : public testsupport::GameFixture {
protected:
    // Each call makes a new object. Renderers share a material when the caller passes the same
    // pointer twice, which the queue test relies on.
    static engine::MeshRenderer& Drawn(const std::shared_ptr<Material>& material) {
        auto& renderer = engine::GameObject::Create("Drawn").AddComponent<engine::MeshRenderer>();
        renderer.SetMaterial(material);
        return renderer;
    }

    // An object spinning with two clips, its speed drawn from 1 ± 0.5.
    static VariateAnimationSpeed& Spinner(unsigned int seed) {
        engine::GameObject& object = engine::GameObject::Create("Coin");
        auto& animation = object.AddComponent<engine::Animation>();
        for (const char* name : {"Spin", "Bob"}) {
            auto clip = std::make_shared<engine::AnimationClip>(name);
            clip->SetCurve("", engine::AnimatedProperty::LocalPositionY,
                           engine::AnimationCurve({{0.0f, 0.0f}, {1.0f, 1.0f}}));
            animation.AddClip(clip, name);
        }
        auto& variation = object.AddComponent<VariateAnimationSpeed>();
        variation.m_variation = 0.5f;
        // The seed fixes the draw, so a test can ask for equal or different speeds without
        // depending on chance.
        variation.SetRandomSeed(seed);
        return variation;
    }

    static float SpeedOf(const VariateAnimationSpeed& variation, int state) {
        return variation.GetComponent<engine::Animation>()->GetStateAt(state)->speed();
    }
};

TEST_F(RenderQueueAndAnimationSpeedTest, TheQueueGoesOnTheRenderersOwnCopyOfItsMaterial) {
    auto shared = std::make_shared<Material>("Foam");
    engine::MeshRenderer& ring = Drawn(shared);
    engine::MeshRenderer& other = Drawn(shared);
    ring.gameObject().AddComponent<SetRenderQueue>();
    auto& custom = Drawn(shared).gameObject().AddComponent<SetRenderQueue>();
    // The renderer has one material, so the first entry, 2450, is the one expected on it.
    custom.m_queues = {2450, 3100};
    // With no renderer on the object, the component has to get through the frame without one.
    engine::GameObject::Create("Nothing drawn").AddComponent<SetRenderQueue>();
    Frames(1);
    EXPECT_EQ(ring.material()->renderQueue, Material::kTransparentQueue);
    EXPECT_TRUE(ring.material()->isTransparent());
    EXPECT_NE(ring.material(), shared);
    EXPECT_EQ(other.material()->renderQueue, Material::kGeometryQueue);
    EXPECT_EQ(custom.GetComponent<engine::MeshRenderer>()->material()->renderQueue, 2450);
}

TEST_F(RenderQueueAndAnimationSpeedTest, CopiesSpinAtSpeedsOfTheirOwnWithinTheRange) {
    VariateAnimationSpeed& first = Spinner(3);
    VariateAnimationSpeed& again = Spinner(3);
    VariateAnimationSpeed& other = Spinner(11);
    Frames(1);
    for (const VariateAnimationSpeed* spinner : {&first, &again, &other}) {
        EXPECT_GE(SpeedOf(*spinner, 0), 0.5f);
        EXPECT_LE(SpeedOf(*spinner, 0), 1.5f);
        EXPECT_EQ(SpeedOf(*spinner, 0), SpeedOf(*spinner, 1)) << "every state of the animation";
    }
    EXPECT_EQ(SpeedOf(first, 0), SpeedOf(again, 0));
    EXPECT_NE(SpeedOf(first, 0), SpeedOf(other, 0));
    // A speed set directly is not held to the drawn range: 2.0 lies above 1 + 0.5, and it reaches
    // the second state as well.
    first.SetSpeed(2.0f);
    EXPECT_EQ(SpeedOf(first, 1), 2.0f);
}

}  // namespace
