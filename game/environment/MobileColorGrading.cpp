/*
 * Hands the material to the camera again every frame, so a theme's change of material shows from
 * the next LateUpdate, and takes it back when disabled.
 */
#include "game/environment/MobileColorGrading.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

void MobileColorGrading::LateUpdate() {
    auto* camera = GetComponent<engine::Camera>();
    if (camera == nullptr) {
        return;
    }
    if (Material) {
        Material->DisableKeyword("ACES_ON");
        Material->EnableKeyword("ACES_OFF");
    }
    camera->postProcessMaterial = Material;
}

void MobileColorGrading::OnDisable() {
    if (auto* camera = GetComponent<engine::Camera>()) {
        camera->postProcessMaterial = nullptr;
    }
}
