#include "game/environment/ColorFadeEffect.h"

#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"

void ColorFadeEffect::OnEnable() {
    if (m_startOnEnable) {
        StartFade();
    }
}

// The engine ends the fade with the object; only the flag is left to clear.
void ColorFadeEffect::OnDisable() {
    m_active = false;
}

void ColorFadeEffect::Update() {
    if (m_active) {
        Apply();
    }
}

void ColorFadeEffect::StartFade() {
    StopSequence(m_fade);
    m_fade = StartSequence(Fade());
}

void ColorFadeEffect::SetColor(const engine::Color& color) {
    StopSequence(m_fade);
    m_active = false;
    m_color = color;
    Apply();
}

// A swing back and forth repeats until the object is switched off.
engine::Sequence ColorFadeEffect::Fade() {
    m_active = true;
    do {
        co_await Blend(m_startColor, m_endColor);
        m_color = m_endColor;
        if (m_pingPong) {
            co_await Blend(m_endColor, m_startColor);
        }
    } while (m_pingPong);
    m_active = false;
    Apply();
}

engine::Sequence ColorFadeEffect::Blend(engine::Color from, engine::Color to) {
    for (float t = 0.0f; t < 1.0f; t += engine::Time::deltaTime() / m_fadeTime) {
        m_color = engine::Color::Lerp(from, to, t);
        co_await engine::NextFrame{};
    }
}

void ColorFadeEffect::Apply() const {
    for (const engine::Ref<engine::Graphic>& graphic : m_graphics) {
        if (graphic) {
            graphic->color = m_color;
        }
    }
}
