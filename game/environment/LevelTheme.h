#pragma once

#include "engine/core/Behaviour.h"
#include "game/environment/Theme.h"

// The landscape of the level it is placed in: when the level starts it
// applies that landscape's look (Themes) with the scene's first light as the
// sun, without the shadows or the colour grading where the installation
// switched them off (LookConfig).
class LevelTheme : public engine::Behaviour {
public:
    void Start() override;

    Theme::Type m_theme = Theme::Type::Jungle;
};
