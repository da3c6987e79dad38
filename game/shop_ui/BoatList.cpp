/*
 * Lays boat entries out in a scroll view and keeps one of them selected. AddBoatItem places the
 * entries; Update shows the models in view and, while no pointer is held, eases the scroll
 * position towards m_targetPosNormalized. A release goes through NearestToCentre to Select, which
 * has Snap set the target and then hands the boat to the shop. Snap called directly moves the
 * selection without telling the shop.
 */
#include "game/shop_ui/BoatList.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/shop/BoatLibrary.h"
#include "game/shop_ui/UI_BoatItem.h"
#include "game/shop_ui/UI_BoatShop.h"

namespace {

// Screen space makes entries, viewport and centre marker comparable although they may hang under
// different parents.
float ScreenCentreX(engine::GameObject& object) {
    const engine::ScreenRect rect = engine::RectTransform::Of(object).screenRect();
    return rect.x + rect.width * 0.5f;
}

}  // namespace

void BoatList::Awake() {
    m_scrollRect = GetComponent<engine::ScrollRect>();
    m_shop = GetComponentInParent<UI_BoatShop>();
}

void BoatList::Update() {
    if (!m_scrollRect) {
        return;
    }
    ShowModelsInView();
    // A held pointer may be dragging the list, and gliding now would pull against it.
    if (engine::Input::IsPointerHeld()) {
        return;
    }
    engine::Vector2 position = m_scrollRect->normalizedPosition();
    // Each frame covers a share of the distance left: at speed 8 and a frame of 0.02 s that is 16
    // percent, so the glide slows down as it nears the target.
    position.x =
        engine::Mathf::Lerp(position.x, m_targetPosNormalized, engine::Time::deltaTime() * m_moveSpeed);
    m_scrollRect->SetNormalizedPosition(position);
}

void BoatList::OnPointerUp(const engine::PointerEventData& event) {
    (void)event;
    OnInputUp();
}

// The shop fills the list while it is still hidden, before this wakes.
void BoatList::AddBoatItem(UI_BoatItem& item) {
    m_scrollRect = GetComponent<engine::ScrollRect>();
    engine::RectTransform& entry = engine::RectTransform::Of(item.gameObject());
    entry.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    entry.pivot = {0.5f, 0.5f};
    // This x lasts only when the scroll view lacks a content or viewport; otherwise the loop below
    // sets it again.
    entry.anchoredPosition = {m_itemSpacing * static_cast<float>(m_boatItems.size()), 0.0f};
    m_boatItems.emplace_back(&item);
    engine::RectTransform* content = m_scrollRect ? m_scrollRect->content() : nullptr;
    engine::RectTransform* view = m_scrollRect ? m_scrollRect->viewport() : nullptr;
    if (content == nullptr || view == nullptr) {
        return;
    }
    // Half a viewport of room before the first centre and after the last.
    const float viewWidth = view->sizeDelta.x;
    content->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    content->pivot = {0.0f, 0.5f};
    // With a viewport of 800 and three entries 260 apart the width is 800 + 520 = 1320. The
    // centres then stand at 400, 660 and 920, with 400 left on either side.
    content->sizeDelta.x = viewWidth + m_itemSpacing * static_cast<float>(m_boatItems.size() - 1);
    // Earlier entries are placed again too. The place comes from Index, not from the position in
    // m_boatItems, so Index must be set before the item is added.
    for (const engine::Ref<UI_BoatItem>& laid : m_boatItems) {
        if (laid) {
            engine::RectTransform::Of(laid->gameObject()).anchoredPosition.x =
                viewWidth * 0.5f + m_itemSpacing * static_cast<float>(laid->Index);
        }
    }
}

void BoatList::ShowModelsInView() {
    engine::RectTransform* view = m_scrollRect->viewport();
    if (view == nullptr) {
        return;
    }
    const engine::ScreenRect rect = view->screenRect();
    for (const engine::Ref<UI_BoatItem>& item : m_boatItems) {
        if (item) {
            const float centre = ScreenCentreX(item->gameObject());
            item->SetModelShown(centre >= rect.x && centre <= rect.x + rect.width);
        }
    }
}

// The same boat again keeps the selection, silently: the glide takes the
// list back to it.
void BoatList::OnInputUp() {
    if (UI_BoatItem* nearest = NearestToCentre()) {
        Select(*nearest);
    }
}

void BoatList::Select(UI_BoatItem& item) {
    if (!m_shop || item.Boat() == nullptr || item.Boat() == m_shop->SelectedBoat()) {
        return;
    }
    Snap(item);
    m_shop->SetupBoat(*item.Boat(), false);
}

void BoatList::Snap(UI_BoatItem& item) {
    // The old entry is deselected before the new one is selected, so snapping to the same entry
    // again still ends with it selected.
    if (m_prevSelected) {
        m_prevSelected->OnDeselect();
    }
    m_prevSelected = &item;
    item.OnSelect();
    const int last = static_cast<int>(m_boatItems.size()) - 1;
    // Index 2 of five entries gives 2 / 4 = 0.5. With a single entry last is 0, and the fixed 0
    // avoids dividing by it.
    m_targetPosNormalized = last > 0 ? static_cast<float>(item.Index) / static_cast<float>(last) : 0.0f;
}

UI_BoatItem* BoatList::GetCurrentBoatItem() const {
    const BoatLibrary* library = BoatLibrary::Instance();
    const CustomBoat* current = library != nullptr ? library->GetCurrentBoat() : nullptr;
    for (const engine::Ref<UI_BoatItem>& item : m_boatItems) {
        // Boats are compared by address, so an entry matches only if it holds the library's own
        // boat and not a copy.
        if (item && current != nullptr && item->Boat() == current) {
            return item.Get();
        }
    }
    engine::Log::Warning("Couldn't find current boat from UI list!");
    return nullptr;
}

// On a tie the earlier entry wins.
UI_BoatItem* BoatList::NearestToCentre() const {
    if (!m_centerNode) {
        return nullptr;
    }
    const float centre = ScreenCentreX(m_centerNode->gameObject());
    UI_BoatItem* nearest = nullptr;
    // Starting at infinity lets the first live entry win at whatever distance; without one the
    // result stays nullptr.
    float nearestDistance = std::numeric_limits<float>::infinity();
    for (const engine::Ref<UI_BoatItem>& item : m_boatItems) {
        if (!item) {
            continue;
        }
        const float distance = std::abs(ScreenCentreX(item->gameObject()) - centre);
        if (distance < nearestDistance) {
            nearest = item.Get();
            nearestDistance = distance;
        }
    }
    return nearest;
}
