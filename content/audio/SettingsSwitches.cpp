#include "content/audio/SettingsSwitches.h"

#include <array>
#include <string>

#include "content/ui/UiKit.h"
#include "content/ui/UiLook.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/audio/PersistentToggle.h"
#include "game/save/ToggleButton.h"

namespace content {

namespace {

using Type = PersistentToggle::Type;

struct Switch {
    Type type;
    const char* name;
    const char* label;
    const char* icon;
};

constexpr std::array<Switch, 4> kSwitches = {{
    {Type::SFX, "Switch_SFX", "Sounds", uilook::icon::SoundOn},
    {Type::Music, "Switch_Music", "Music", uilook::icon::Music},
    {Type::Haptics, "Switch_Haptics", "Vibration", nullptr},
    {Type::Paddling, "Switch_Paddling", "Swap sides", uilook::icon::Retry},
}};

constexpr float kMarkSize = 44.0f;

// A tick while on, a cross while off, at the button's right end.
engine::GameObject& Mark(engine::GameObject& button, const char* name, const char* glyph) {
    engine::Text& mark = uikit::Icon(button, name, glyph, kMarkSize, uilook::colour::ButtonText);
    uikit::Place(mark.gameObject(), {1.0f, 0.5f}, {-uilook::size::Gap, 0.0f}, {kMarkSize, kMarkSize});
    return mark.gameObject();
}

void AddSwitch(engine::GameObject& parent, const Switch& setting, float y) {
    engine::Button& button = uikit::SecondaryButton(parent, setting.name, setting.label, setting.icon);
    const engine::Vector2 size{uilook::size::PrimaryButton.x + 2.0f * kMarkSize,
                               uilook::size::PrimaryButton.y};
    uikit::Place(button.gameObject(), {0.5f, 1.0f}, {0.0f, -y}, size);
    ToggleButton& look = button.gameObject().AddComponent<ToggleButton>();
    look.m_contentEnabled = Mark(button.gameObject(), "On", uilook::icon::Check);
    look.m_contentDisabled = Mark(button.gameObject(), "Off", uilook::icon::Close);
    PersistentToggle& toggle = button.gameObject().AddComponent<PersistentToggle>();
    toggle.m_type = setting.type;
    button.onClick.Subscribe([toggle = engine::Ref<PersistentToggle>(toggle)] {
        if (toggle) {
            toggle->Toggle();
        }
    });
}

}  // namespace

void AddSettingsSwitches(engine::GameObject& parent) {
    float y = 0.0f;
    for (const Switch& setting : kSwitches) {
        AddSwitch(parent, setting, y);
        y += uilook::size::PrimaryButton.y + uilook::size::Gap;
    }
}

}  // namespace content
