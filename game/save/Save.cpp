/*
 * Forwards typed reads and writes to the engine's store, looked up afresh on each call, so no
 * state is held here. Only booleans get logic of their own: they are stored as integers, and their
 * setter reports a refused write instead of throwing.
 */
#include "game/save/Save.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/Store.h"
#include "engine/store/StoreError.h"

namespace Quill {

namespace {

engine::Store& Store() {
    return engine::Engine::Get().store();
}

}  // namespace

bool Save::HasKey(std::string_view name) {
    return Store().HasKey(name);
}

void Save::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}

std::string Save::GetString(std::string_view key) {
    return Store().GetString(key);
}

int Save::GetInt(std::string_view name, int defaultValue) {
    return Store().GetInt(name, defaultValue);
}

int64_t Save::GetInt64(std::string_view name, int64_t defaultValue) {
    return Store().GetInt64(name, defaultValue);
}

void Save::SetInt(std::string_view name, int value) {
    Store().SetInt(name, value);
}

float Save::GetFloat(std::string_view name, float defaultValue) {
    return Store().GetFloat(name, defaultValue);
}

void Save::SetFloat(std::string_view name, float value) {
    Store().SetFloat(name, value);
}

bool Save::GetBool(std::string_view name) {
    // A stored 2 or -1 is false as well, not only 0.
    return Store().GetInt(name, 0) == 1;
}

bool Save::GetBool(std::string_view name, bool defaultValue) {
    // The key test separates a missing value from a stored 0: with a default of true, the first
    // gives true and the second false.
    if (!Store().HasKey(name)) {
        return defaultValue;
    }
    return GetBool(name);
}

bool Save::SetBool(std::string_view name, bool value) {
    // The other setters let a StoreError reach their caller; this one logs it and returns false.
    try {
        Store().SetInt(name, value ? 1 : 0);
        return true;
    } catch (const engine::StoreError& error) {
        engine::Log::Warning("Could not store '" + std::string(name) + "': " + error.what());
        return false;
    }
}

void Save::DeleteSaveData() {
    Store().DeleteAll();
}

}  // namespace Quill
