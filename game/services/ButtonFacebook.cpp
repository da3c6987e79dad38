/*
 * Forwards a click to the class OpenFacebook, which needs the leading :: because the method here
 * has the same name.
 */
#include "game/services/ButtonFacebook.h"

#include "game/services/OpenFacebook.h"

void ButtonFacebook::OpenFacebook() {
    ::OpenFacebook::Open();
}
