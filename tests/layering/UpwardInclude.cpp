// Built as a kayak source by the layering_build test only. The kayak stands
// below the run, so the run's header must not be found.
#include "game/flow/GameManager.h"
