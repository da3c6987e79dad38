#pragma once

#include "game/ui/Popup.h"

// Tells the player a rewarded ad could not be shown; its words are scene data.
class Popup_AdFailed : public Popup {};
