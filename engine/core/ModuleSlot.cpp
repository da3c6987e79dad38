/*
 * Guards a slot against a second module and words the errors for a slot already taken or a module
 * not installed.
 */
#include "engine/core/ModuleSlot.h"

#include <stdexcept>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

namespace engine {

void ModuleSlot::ExpectEmpty() const {
    if (m_module == nullptr) {
        return;
    }
    const std::string message = std::string("The ") + m_name +
                                " slot already holds a module, and a slot holds one. Install the standard "
                                "modules once (InstallStandardModules), or start from a bare engine to put a "
                                "module of your own in that slot";
    Log::Error(message);
    throw std::logic_error(message);
}

// Only logs, so the caller carries on. With "physics" and "is not simulated" the line starts "No
// physics module is installed" and says that the component "is not simulated".
void ModuleSlot::ReportMissing(std::string_view module, const Component& component,
                               std::string_view goesWithout) {
    Log::Error("No " + std::string(module) + " module is installed, so the " + TypeName(component) + " of '" +
               component.name() + "' " + std::string(goesWithout) +
               "; install the standard modules (InstallStandardModules)");
}

void ModuleSlot::Fill(EngineModule& module) {
    // Throws before the assignment, so the module already in the slot stays there.
    ExpectEmpty();
    m_module = &module;
}

}  // namespace engine
