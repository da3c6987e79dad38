#pragma once

#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"

// The clips every popup and button of the kit plays, shared by all of them.
// Popup clips play on a popup's content node and key its children "Scrim"
// and "Panel" (scale and fade, through their CanvasGroups) and the node's
// own fade; button clips scale the button itself.
namespace content::uimotion {

using Clip = std::shared_ptr<const engine::AnimationClip>;

// 0.25 s: the panel grows 0.85 -> 1.05 -> 1.0 and fades in quickly, the
// scrim fades in; the node shows fully.
const Clip& PopupAppear();
// 0.15 s: everything fades out while the panel shrinks to 0.9.
const Clip& PopupDisappear();
// Squash to 0.92 while held.
const Clip& ButtonDown();
// Spring back through 1.05 to 1.
const Clip& ButtonUp();

// Keys both the width and the height scale of the object at `path` ("" the
// clip's own object) to `curve`.
void ScaleXY(engine::AnimationClip& clip, const std::string& path, const engine::AnimationCurve& curve);

}  // namespace content::uimotion
