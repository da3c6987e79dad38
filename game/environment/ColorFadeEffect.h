#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/math/Color.h"

namespace engine {
class Graphic;
}

// Fades images and texts from one colour to another, once or back and forth
// for as long as the object is active (a price that flashes when the player
// cannot afford it). The colour is applied every frame while a fade runs.
class ColorFadeEffect : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // (Re)starts the fade from m_startColor.
    void StartFade();
    // Stops a running fade and shows `color` at once.
    void SetColor(const engine::Color& color);
    bool IsFading() const { return m_active; }
    const engine::Color& color() const { return m_color; }

    // Scene data: the images and texts that take the colour.
    std::vector<engine::Ref<engine::Graphic>> m_graphics;
    engine::Color m_startColor{1.0f, 0.0f, 0.0f, 1.0f};
    engine::Color m_endColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    float m_fadeTime = 1.0f;  // seconds of game time for one way
    // Fade back and forth until the object is switched off.
    bool m_pingPong = false;
    bool m_startOnEnable = false;

private:
    engine::Sequence Fade();
    engine::Sequence Blend(engine::Color from, engine::Color to);
    void Apply() const;

    engine::Color m_color{1.0f, 1.0f, 1.0f, 1.0f};
    bool m_active = false;
    engine::SequenceHandle m_fade;
};
