#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/ui/ButtonTarget.h"

// The level popup's play button: loads the selected level. It greys out
// while another player's ghost is being fetched; a press still plays.
class Button_Play : public ButtonTarget {
public:
    void OnEnable() override;

    void SetEnabled(bool enabled);
    void Play();

    // Scene data.
    engine::Ref<engine::GameObject> m_contentEnabled;
    engine::Ref<engine::GameObject> m_contentDisabled;

private:
    void OnClick() override { Play(); }
};
