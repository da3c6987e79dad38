/*
 * Installs the module in the engine's input slot and forwards each poll to Input::BeginFrame.
 */
#include "engine/input/InputModule.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace engine {

InputModule& InputModule::Install(Engine& engine) {
    return engine.InstallModule<InputModule>(&EngineModules::input);
}

void InputModule::PollInput() {
    Input::BeginFrame();
}

}  // namespace engine
