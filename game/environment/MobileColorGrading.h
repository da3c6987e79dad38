#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"

// On the follow camera: every image it renders goes to the screen through
// `Material`, a full-screen grading pass, without the filmic tone curve. No
// material, or the component switched off: the image as rendered, and no
// pass at all.
class MobileColorGrading : public engine::Behaviour {
public:
    void LateUpdate() override;
    void OnDisable() override;

    std::shared_ptr<engine::Material> Material;
};
