/*
 * Builds a path beside the engine's settings file; Exists() is asked first, so Get() is reached
 * only when there is an engine.
 */
#include "engine/services/ServiceFiles.h"

#include "engine/core/Engine.h"
#include "engine/store/Store.h"

namespace engine {

std::filesystem::path ServiceFiles::InDataFolder(std::string_view name) {
    if (!Engine::Exists() || !Engine::Get().HasStore()) {
        return {};
    }
    return Engine::Get().store().file().parent_path() / name;
}

}  // namespace engine
