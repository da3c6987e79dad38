#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class ScrollRect;
class Transform;
}  // namespace engine

class UI_BoatItem;
class UI_BoatShop;

// The shop's horizontal list of boats, on its scroll view. Whenever it is not
// held it glides to the selected entry; letting go selects the entry nearest
// the centre marker.
class BoatList : public engine::Behaviour, public engine::IPointerUpHandler {
public:
    void Awake() override;
    void Update() override;
    void OnPointerUp(const engine::PointerEventData& event) override;

    // Lays `item` out after the entries before it, and widens the content so
    // that each entry can stand at the viewport's centre.
    void AddBoatItem(UI_BoatItem& item);
    void OnInputUp();
    // Snaps to `item` and shows its boat's state: a release near it, or a tap on it.
    void Select(UI_BoatItem& item);
    // Selects `item` and aims the glide at it: the first entry at 0, the last at 1.
    void Snap(UI_BoatItem& item);
    // The first entry whose boat is the current one; nullptr, with a warning, if none.
    UI_BoatItem* GetCurrentBoatItem() const;

    float TargetPosNormalized() const { return m_targetPosNormalized; }
    UI_BoatItem* Selected() const { return m_prevSelected.Get(); }
    const std::vector<engine::Ref<UI_BoatItem>>& Items() const { return m_boatItems; }

    // Scene data.
    float m_moveSpeed = 8.0f;      // per second, of the glide's interpolation
    float m_itemSpacing = 260.0f;  // canvas units between entries' centres
    engine::Ref<engine::Transform> m_centerNode;

private:
    UI_BoatItem* NearestToCentre() const;
    // Models are drawn over the interface, unclipped: only the entries whose
    // centre lies inside the viewport show theirs.
    void ShowModelsInView();

    std::vector<engine::Ref<UI_BoatItem>> m_boatItems;
    engine::Ref<UI_BoatItem> m_prevSelected;
    engine::Ref<engine::ScrollRect> m_scrollRect;
    engine::Ref<UI_BoatShop> m_shop;
    float m_targetPosNormalized = 0.0f;
};
