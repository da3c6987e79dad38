#pragma once

#include "game/ui/ButtonTarget.h"

// On a UI button: plays the scene again from its start, in levels and in the
// tutorial alike.
class ButtonRestart : public ButtonTarget {
public:
    void Restart();

private:
    void OnClick() override { Restart(); }
};
