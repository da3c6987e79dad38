#pragma once

#include "game/ui/ButtonTarget.h"

// On a UI button: leaves for the map behind the loading curtain.
class ButtonMenu : public ButtonTarget {
public:
    void LoadMenu();

private:
    void OnClick() override { LoadMenu(); }
};
