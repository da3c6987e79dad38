/*
 * Opens the maker's page outside the game, reading its address afresh on each call.
 */
#include "game/services/OpenFacebook.h"

#include "engine/services/OutsideLinks.h"
#include "game/services/ServicesConfig.h"

void OpenFacebook::Open() {
    engine::OutsideLinks::Current().Open(ServicesConfig::Current().makerPageURL);
}
