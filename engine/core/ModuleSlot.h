#pragma once

#include <string_view>

#include "engine/core/EngineModule.h"

namespace engine {

class Component;

// One named place of the frame, holding at most one module. A hook called
// through an empty slot does nothing, so the loop calls every slot by name
// whether it is filled or not.
class ModuleSlot {
public:
    explicit ModuleSlot(const char* name) : m_name(name) {}
    ModuleSlot(const ModuleSlot&) = delete;
    ModuleSlot& operator=(const ModuleSlot&) = delete;

    // The module, or one whose hooks do nothing while the slot is empty.
    EngineModule* operator->() const { return m_module != nullptr ? m_module : &s_nothing; }
    // The module, or nullptr.
    EngineModule* module() const { return m_module; }
    const char* name() const { return m_name; }

    // A programming error (logged and thrown, with the fix) when the slot
    // already holds a module.
    void ExpectEmpty() const;
    // The module must outlive its place in the slot.
    void Fill(EngineModule& module);

    // Logs, with the fix, that `component` finds no `module` installed
    // ("physics") and so `goesWithout` ("is not simulated").
    static void ReportMissing(std::string_view module, const Component& component,
                              std::string_view goesWithout);

private:
    static inline EngineModule s_nothing;

    const char* m_name;
    EngineModule* m_module = nullptr;
};

}  // namespace engine
