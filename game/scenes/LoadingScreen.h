#pragma once

#include <string>

#include "engine/core/Behaviour.h"

// The curtain drawn over a scene change: it closes, the next scene loads
// behind it, it opens and removes itself. It survives the load it covers.
class LoadingScreen : public engine::Behaviour {
public:
    static constexpr float kCloseSeconds = 1.1f;
    static constexpr float kOpenSeconds = 0.3f;

    void Start() override;
    void StartLoad(std::string scene);

private:
    engine::Sequence Load(std::string scene);
};
