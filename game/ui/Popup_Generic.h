#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "game/ui/Popup.h"

namespace engine {
class Text;
}

// A notice of one line of text, in the generic UI layer (UI_Generic opens it).
class Popup_Generic : public Popup {
public:
    void Initialize(std::string_view str);

    engine::Ref<engine::Text> m_text;  // scene data
};
