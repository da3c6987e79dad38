/*
 * Describes a catalogue paddle whose Name follows from Type alone, so DisplayName can change
 * without touching what is stored.
 */
#pragma once

#include <string>

#include "engine/core/Component.h"

// A paddle of the catalogue, on its template.
class CustomPaddle : public engine::Component {
public:
    // The values are positions in TypeName's table, so both must change together.
    enum class PaddleType { DefaultWooden = 0, Golden = 1 };
    static const std::string& TypeName(PaddleType type);

    const std::string& Name() const { return TypeName(Type); }
    bool IsCurrent() const;

    std::string DisplayName;
    PaddleType Type = PaddleType::DefaultWooden;
};
