/*
 * Checks what InstallStandardModules puts into an Engine's module slots, and what users of those
 * modules report when it was not called. The first two tests install into a new engine and look at
 * the slots, then at the error of a second install. The last one runs a table of small actions,
 * each in its own bare engine, and expects one error that names both the missing module and the
 * remedy.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/HttpRequest.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/StandardModules.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace {

using engine::EngineModules;
using engine::ModuleSlotName;

TEST(StandardModulesTest, HeadlessFillsEverySlotButRender) {
    engine::Engine engine;
    engine::InstallStandardModules(engine);

    // Each entry is a pointer to a member of EngineModules, so one loop can check slots of
    // different types; a failure prints the name of the slot.
    for (ModuleSlotName slot :
         {&EngineModules::input, &EngineModules::net, &EngineModules::physics, &EngineModules::ui,
          &EngineModules::animation, &EngineModules::particles, &EngineModules::audio}) {
        EXPECT_NE((engine.modules().*slot).module(), nullptr) << (engine.modules().*slot).name();
    }
    EXPECT_EQ(engine.modules().render.module(), nullptr);
    EXPECT_EQ(engine::Renderer::Current(), nullptr);
}

TEST(StandardModulesTest, ASecondInstallFailsWithTheFix) {
    engine::Engine engine;
    engine::InstallStandardModules(engine);
    // The capture starts after the first install, so the message below can only come from the
    // second.
    engine::LogCapture log;

    EXPECT_THROW(engine::InstallStandardModules(engine), std::logic_error);
    EXPECT_TRUE(log.Contains("The input slot already holds a module", engine::LogLevel::Error));
}

// Nothing installs a module behind the caller's back: in a bare engine each
// part that needs one names what is missing and how to get it.
TEST(StandardModulesTest, WithoutThemEachPartNamesItsMissingModule) {
    // The action is stored as a function because it must run later, once the loop has made the
    // engine it needs.
    struct Case {
        std::function<void()> use;
        std::string said;
    };
    const Case cases[] = {
        {[] { engine::GameObject::Create("Raft").AddComponent<engine::Rigidbody>(); },
         "No physics module is installed, so the engine::Rigidbody of 'Raft'"},
        {[] { engine::GameObject::Create("Menu").AddComponent<engine::Canvas>(); },
         "No UI module is installed, so the engine::Canvas of 'Menu'"},
        {[] { engine::GameObject::Create("Events").AddComponent<engine::EventSystem>(); },
         "No UI module is installed, so the engine::EventSystem of 'Events'"},
        {[] { engine::GameObject::Create("Flag").AddComponent<engine::Animation>(); },
         "No animation module is installed, so the engine::Animation of 'Flag'"},
        {[] { engine::GameObject::Create("Ears").AddComponent<engine::AudioListener>(); },
         "No audio module is installed, so the engine::AudioListener of 'Ears'"},
        {[] {
             engine::HttpRequest request = engine::HttpRequest::Get("http://127.0.0.1:9/");
             // Send throws as well as logging. The exception is caught here, so the loop can go on
             // to check the log as it does for the components.
             EXPECT_THROW((void)request.Send(), std::logic_error);
         },
         "No HTTP client is installed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        // A new engine and a new capture for each case keep one case's error out of the next one's
        // count.
        engine::Engine engine;
        engine::LogCapture log;
        c.use();
        // The frame runs before the count, so a part that complained again while updating would
        // give more than one error.
        engine.RunFrame(1.0f / 60.0f);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains(c.said, engine::LogLevel::Error));
        EXPECT_TRUE(log.Contains("InstallStandardModules", engine::LogLevel::Error));
    }
}

}  // namespace
