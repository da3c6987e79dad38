#pragma once

#include <string>

#include "engine/math/Color.h"

namespace engine {

// How a surface is drawn. Shared between renderers through shared_ptr, so
// changing a material changes every renderer that uses it.
class Material {
public:
    explicit Material(std::string name, Color tint = {}) : color(tint), m_name(std::move(name)) {}

    const std::string& name() const { return m_name; }

    Color color;

private:
    std::string m_name;
};

}  // namespace engine
