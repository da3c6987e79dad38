#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// The 32 object layers and their names. Layers 0 to 5 carry the engine's
// built-in names ("Default", "TransparentFX", "Ignore Raycast", "Water",
// "UI" at 5); a project names the others at start-up.
class LayerMask {
public:
    static constexpr int kLayerCount = 32;

    // -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // "" for an unnamed or out-of-range layer.
    static const std::string& LayerToName(int layer);
    // Logs an error and changes nothing for a built-in or out-of-range layer.
    static void SetLayerName(int layer, std::string name);
    // Bit mask of the named layers; unknown names are left out (and logged).
    static uint32_t GetMask(std::initializer_list<std::string_view> names);

    static constexpr uint32_t kEverything = 0xFFFFFFFFu;

private:
    static std::array<std::string, kLayerCount>& Names();
};

}  // namespace engine
