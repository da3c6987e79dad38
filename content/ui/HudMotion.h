#pragma once

#include <memory>

#include "engine/anim/AnimationClip.h"

// The clips of the race HUD and the tutorial's hint, shared by both: a
// slow pulse for what asks to be tapped, the coin counter's pop, and the
// instruction panel's way in and out. Each scales (and fades, through a
// CanvasGroup) the object it plays on.
namespace content::hudmotion {

using Clip = std::shared_ptr<const engine::AnimationClip>;

// Loops: 1 -> 1.08 -> 1 over 0.9 s.
const Clip& Pulse();
// 0.3 s: 0.6 -> 1.15 -> 1.
const Clip& Pop();
// 0.35 s: grows from 0.8 and fades in.
const Clip& PanelAppear();
// 0.3 s: fades out while shrinking to 0.9.
const Clip& PanelDisappear();

}  // namespace content::hudmotion
