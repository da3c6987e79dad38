#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"

// The catalogues' shared name lookup: an empty name means the default item
// (entry 0); otherwise the first item whose Name matches exactly, case
// included. A name that matches nothing is logged and yields nullptr.
template <class Item>
Item* FindCatalogueItem(const std::vector<engine::Ref<Item>>& items, std::string_view name,
                        std::string_view itemKind) {
    if (name.empty()) {
        return items.empty() ? nullptr : items.front().Get();
    }
    for (const engine::Ref<Item>& item : items) {
        if (item && item->Name() == name) {
            return item.Get();
        }
    }
    engine::Log::Info("Couldn't find " + std::string(itemKind) + " with string '" + std::string(name) + "'");
    return nullptr;
}
