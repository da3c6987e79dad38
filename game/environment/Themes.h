#pragma once

#include "engine/core/SingletonBehaviour.h"
#include "game/environment/Theme.h"

namespace engine {
class Light;
}

// The four landscapes' looks, one record each, applied to the scene's render
// settings, its sun and the follow camera's grading.
class Themes : public engine::SingletonBehaviour<Themes> {
public:
    // Applies the record of `theme` with `light` as the sun (nullptr: the
    // light is left out); a value outside the four does nothing.
    void SetTheme(Theme::Type theme, engine::Light* light) const;

    // Fog, light, ambient and grading of one record, in that order. Scenes
    // without a Themes object (the map) light themselves with it too.
    static void Apply(const Theme& theme, engine::Light* light);

    Theme Jungle;
    Theme Winter;
    Theme Volcanic;
    Theme Swamp;

private:
    const Theme* RecordOf(Theme::Type theme) const;
};
