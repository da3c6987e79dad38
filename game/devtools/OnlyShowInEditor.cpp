/*
 * Switches off the whole object, not just this component.
 */
#include "game/devtools/OnlyShowInEditor.h"

#include "engine/core/GameObject.h"

void OnlyShowInEditor::Start() {
    gameObject().SetActive(false);
}
