/*
 * Maps layer numbers to names and back through one shared table, and builds bit masks from names.
 * A mask uses the names as they are when GetMask runs, so a project must name its layers first.
 */
#include "engine/core/LayerMask.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr int kFirstProjectLayer = 6;
}

std::array<std::string, LayerMask::kLayerCount>& LayerMask::Names() {
    static std::array<std::string, kLayerCount> names = {"Default", "TransparentFX", "Ignore Raycast",
                                                         "",        "Water",         "UI"};
    return names;
}

int LayerMask::NameToLayer(std::string_view name) {
    // Entries without a name are empty strings, so without this check an empty name would match
    // one of them.
    if (name.empty()) {
        return -1;
    }
    const auto& names = Names();
    for (int i = 0; i < kLayerCount; ++i) {
        // Names are not checked for duplicates; the lowest layer with the name wins.
        if (names[i] == name) {
            return i;
        }
    }
    return -1;
}

const std::string& LayerMask::LayerToName(int layer) {
    // Static, so the returned reference stays valid after the call.
    static const std::string none;
    return layer >= 0 && layer < kLayerCount ? Names()[layer] : none;
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < kFirstProjectLayer || layer >= kLayerCount) {
        Log::Error("Layer " + std::to_string(layer) + " cannot be named '" + name + "': project layers are " +
                   std::to_string(kFirstProjectLayer) + " to " + std::to_string(kLayerCount - 1));
        return;
    }
    Names()[layer] = std::move(name);
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        if (layer < 0) {
            Log::Error("Unknown layer '" + std::string(name) + "' left out of a layer mask");
            continue;
        }
        // "Water" (4) and "UI" (5) give 16 | 32 = 48.
        mask |= 1u << layer;
    }
    return mask;
}

}  // namespace engine
