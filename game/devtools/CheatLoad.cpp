/*
 * Publishes its material flag, then loads the named scene on start.
 */
#include "game/devtools/CheatLoad.h"

#include "game/scenes/SceneController.h"

void CheatLoad::Start() {
    MaterialSwitchEnabled = m_materialSwitchEnabled;
    SceneController::DoLoad(m_scene);
}
