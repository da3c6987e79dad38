#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/render/ActiveList.h"

namespace engine {

// A line (or lines, split by '\n') of text in the 3D scene, centred on its
// object and always facing the camera: name labels over boats. Drawn with
// a small built-in segment font, unlit.
class TextMesh final : public Behaviour {
public:
    std::string text;
    Color color;
    float characterSize = 0.5f;  // height of one line of text, metres (times the object's scale)

    void OnEnable() override { ActiveList<TextMesh>::Add(*this); }
    void OnDisable() override { ActiveList<TextMesh>::Remove(*this); }
};

}  // namespace engine
