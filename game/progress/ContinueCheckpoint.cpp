#include "game/progress/ContinueCheckpoint.h"

#include "engine/core/GameObject.h"

// The node is a marker for the level designers only. A node that is the
// checkpoint's own object stays visible: hiding it would hide the checkpoint.
void ContinueCheckpoint::Start() {
    if (CheckpointNode && &CheckpointNode->gameObject() != &gameObject()) {
        CheckpointNode->gameObject().SetActive(false);
    }
}
