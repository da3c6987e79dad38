/*
 * Describes a catalogue helmet whose Name follows from Type alone, so DisplayName can change
 * without touching what is stored.
 */
#pragma once

#include <string>

#include "engine/core/Component.h"

// A helmet of the catalogue, on its template.
class CustomHelmet : public engine::Component {
public:
    // The values are positions in TypeName's table, so both must change together.
    enum class HelmetType { DefaultRed = 0, Golden = 1 };
    static const std::string& TypeName(HelmetType type);

    const std::string& Name() const { return TypeName(Type); }
    bool IsCurrent() const;

    std::string DisplayName;
    HelmetType Type = HelmetType::DefaultRed;
};
