#pragma once

#include <memory>

#include "content/ui/UiLook.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace testsupport {

// The sky behind the screens, and the same under a popup's scrim.
inline constexpr engine::Color kBackdropSky = content::uilook::Hex(0x6CC3E8);
inline constexpr engine::Color kBackdropUnderScrim{kBackdropSky.r * 0.55f, kBackdropSky.g * 0.55f,
                                                   kBackdropSky.b * 0.55f, 1.0f};

// A camera on the sky and three bright boxes, so a scrim has something to darken.
inline void BuildBrightBackdrop() {
    engine::GameObject::Create("Camera").AddComponent<engine::Camera>().backgroundColor = kBackdropSky;
    const engine::Color colours[] = {content::uilook::Hex(0x4CAF50), content::uilook::Hex(0xF4D35E),
                                     content::uilook::Hex(0xEE6C4D)};
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& box = engine::GameObject::Create("Box");
        box.transform().SetPosition({-9.0f + 9.0f * static_cast<float>(i), -4.5f, 10.0f});
        box.AddComponent<engine::MeshFilter>().SetSharedMesh(
            std::make_shared<engine::Mesh>(engine::MeshBuilder::Box({2.0f, 2.0f, 2.0f})));
        auto material = std::make_shared<engine::Material>("Unlit", colours[i]);
        material->EnableKeyword("UNLIT");
        box.AddComponent<engine::MeshRenderer>().SetMaterial(std::move(material));
    }
}

}  // namespace testsupport
