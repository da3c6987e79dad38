#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"

// The catalogues' shared name lookup: an empty name means the default item
// (entry 0); otherwise the first item whose Name matches exactly, case
// included. A name that matches nothing yields nullptr.
template <class Item>
Item* FindCatalogueItemQuietly(const std::vector<engine::Ref<Item>>& items, std::string_view name) {
    if (name.empty()) {
        return items.empty() ? nullptr : items.front().Get();
    }
    for (const engine::Ref<Item>& item : items) {
        if (item && item->Name() == name) {
            return item.Get();
        }
    }
    return nullptr;
}

// The same, a name that matches nothing logged.
template <class Item>
Item* FindCatalogueItem(const std::vector<engine::Ref<Item>>& items, std::string_view name,
                        std::string_view itemKind) {
    if (Item* item = FindCatalogueItemQuietly(items, name)) {
        return item;
    }
    engine::Log::Info("Couldn't find " + std::string(itemKind) + " with string '" + std::string(name) + "'");
    return nullptr;
}
