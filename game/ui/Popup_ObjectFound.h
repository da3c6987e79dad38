#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/ui/Popup.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

class CharacterCustomization;
class CustomHelmet;
class CustomPaddle;

// Announces a hidden prize the player found: the game freezes, the paddler
// puts the item on at once, and a copy of it turns slowly on the popup (on
// the "UI" layer, which the popup's own camera shows over the interface).
// The finder stores the item as owned itself. Accept closes the popup and
// lets the game speed up again.
class Popup_ObjectFound : public Popup {
public:
    // Time scale gained per frame (not per second) after Accept: full speed
    // again about 34 frames later.
    static constexpr float kSpeedUpPerFrame = 0.03f;
    // Degrees per real second the shown item turns.
    static constexpr float kTurnSpeed = 60.0f;

    void ShowHelmet(const CustomHelmet& helmet);
    void ShowPaddle(const CustomPaddle& paddle);
    // The popup's button.
    void Accept();

    void Update() override;

    // Scene data: the item's name, and where each kind of item is shown.
    engine::Ref<engine::Text> m_text;
    engine::Ref<engine::Transform> m_helmetNode;
    engine::Ref<engine::Transform> m_paddleNode;

private:
    // The player's own paddler: the outfit that is neither a ghost's nor a
    // shop model's. nullptr outside a level.
    static CharacterCustomization* PlayersPaddler();

    // A find: its name, a copy of it, the paddler dressed, then shown.
    template <class Item>
    void ShowItem(const Item& item, engine::Transform* node,
                  void (CharacterCustomization::*dress)(const Item&));
    engine::GameObject* ShowCopy(const engine::GameObject& item, engine::Transform* node);
    void Show(engine::GameObject* copy);
    engine::Sequence SpeedUp();

    engine::SequenceHandle m_speedUp;
};
