#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace content {

// The game's effects and ambiences, synthesised from noise and oscillators
// with envelopes. Each takes a variation number: the same number always
// makes the same sound, another one a slightly different sound of the kind.
// Loops (names ending in a loop note below) join without a seam. Pure and
// thread-safe: they run on the clip library's worker.
class EffectSynth {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    static Clip Stroke(int variation);       // a blade dug in and pulled, 0.35 s
    static Clip Splash(int variation);       // the hull landing, 0.7 s
    static Clip Knock(int variation);        // the hull against a bank, 0.25 s
    static Clip Whoosh(int variation);       // a boost, a shop slide, 0.5 s
    static Clip Blip(int variation);         // a coin, a star, rising notes
    static Clip Chime(int variation);        // the finish, an unlock, a find: a bright arpeggio
    static Clip Buzz();                      // a refusal
    static Clip Tick(int variation);         // a button, a score step
    static Clip GeyserBurst(int variation);  // a rushing jet, 2 s
    static Clip Blast(int variation);        // an explosion, 1.5 s
    static Clip CurtainSweep();              // the loading curtain closing, 1 s
    static Clip Growl(int variation);        // a creature grabbing or letting go
    // Loops.
    static Clip TickTock();               // the finish clock, 1 s
    static Clip Swirl();                  // a whirlpool, 4 s
    static Clip River(float brightness);  // running water, 6 s; 0 calm .. 1 fast
    static Clip Ambience(int landscape);  // 0 jungle, 1 winter, 2 volcanic, 3 swamp, 4 the map; 12 s
};

}  // namespace content
