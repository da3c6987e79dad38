#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// One row of the friends list: a friend's nick and "#" with their
// discriminator.
class UI_FriendItem : public engine::Component {
public:
    void Initialize(const std::string& name, const std::string& disc);

    // Scene data.
    engine::Ref<engine::Text> m_textName;
    engine::Ref<engine::Text> m_textDiscriminator;
};
