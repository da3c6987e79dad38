#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/PointerEvents.h"
#include "game/kayak/Player.h"

// A touch zone of the screen: pressing it strokes towards its direction and
// lifting the finger ends the stroke; sliding between zones swaps strokes.
// Every zone also keeps the shared "pointer held" flag and raises the shared
// press, drag and release notifications the map camera scrolls with.
class UserInput : public engine::Behaviour,
                  public engine::IPointerDownHandler,
                  public engine::IPointerUpHandler,
                  public engine::IPointerEnterHandler,
                  public engine::IPointerExitHandler {
public:
    static inline bool Down = false;
    static inline engine::Event<> OnDown;
    static inline engine::Event<> OnUp;
    static inline engine::Event<engine::Vector2> OnDrag;

    // Whether a UI ray cast at the pointer hits any UI element.
    static bool IsPointerOverUIObject();

    void Start() override;
    void Update() override;

    void OnPointerDown(const engine::PointerEventData& event) override;
    void OnPointerUp(const engine::PointerEventData& event) override;
    void OnPointerEnter(const engine::PointerEventData& event) override;
    void OnPointerExit(const engine::PointerEventData& event) override;

    Player::Direction m_direction = Player::Direction::None;

private:
    static void Steer(Player::Direction direction, bool paddle);

    bool m_wasDown = false;
    engine::Vector3 m_downPos;
    engine::Vector3 m_prevPos;
};
