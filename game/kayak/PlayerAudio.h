#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

// The kayak's sounds. Its clips and their playing come with the audio; the
// kayak already initialises it when it is created.
class PlayerAudio : public engine::Behaviour {
public:
    void Initialize();
    void OnDisable() override;

    int PaddleSoundsRequested() const { return m_paddleSounds; }

private:
    void OnPaddle() { ++m_paddleSounds; }

    engine::EventToken m_leftPaddle = 0;
    engine::EventToken m_rightPaddle = 0;
    int m_paddleSounds = 0;
};
