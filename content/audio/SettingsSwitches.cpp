/*
 * Builds the settings grid out of kit buttons. Each table row becomes a button with two
 * overlapping marks, a ToggleButton that holds both marks and a PersistentToggle that is told
 * which setting it stands for. A press goes to the PersistentToggle, so this code neither reads
 * nor stores a setting itself.
 */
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

// Position in this table decides the place in the grid: the first two fill the top row. A null
// icon leaves the button with its label alone.
constexpr std::array<Switch, 4> kSwitches = {{
    {Type::SFX, "Switch_SFX", "Sounds", uilook::icon::SoundOn},
    {Type::Music, "Switch_Music", "Music", uilook::icon::Music},
    {Type::Haptics, "Switch_Haptics", "Vibration", nullptr},
    {Type::Paddling, "Switch_Paddling", "Swap sides", uilook::icon::Retry},
}};

constexpr float kMarkSize = 44.0f;
// Room for the label on one line beside its mark.
constexpr engine::Vector2 kSwitchSize{uilook::size::PrimaryButton.x + 2.5f * kMarkSize,
                                      uilook::size::PrimaryButton.y};

// A tick while on, a cross while off, at the button's right end.
engine::GameObject& Mark(engine::GameObject& button, const char* name, const char* glyph) {
    engine::Text& mark = uikit::Icon(button, name, glyph, kMarkSize, uilook::colour::ButtonText);
    uikit::Place(mark.gameObject(), {1.0f, 0.5f}, {-uilook::size::Gap, 0.0f}, {kMarkSize, kMarkSize});
    return mark.gameObject();
}

void AddSwitch(engine::GameObject& parent, const Switch& setting, const engine::Vector2& anchor) {
    engine::Button& button = uikit::SecondaryButton(parent, setting.name, setting.label, setting.icon);
    uikit::Place(button.gameObject(), anchor, engine::Vector2::zero, kSwitchSize);
    ToggleButton& look = button.gameObject().AddComponent<ToggleButton>();
    // Both marks occupy the same spot at the right end, so only one of them should be shown at a
    // time.
    look.m_contentEnabled = Mark(button.gameObject(), "On", uilook::icon::Check);
    look.m_contentDisabled = Mark(button.gameObject(), "Off", uilook::icon::Close);
    PersistentToggle& toggle = button.gameObject().AddComponent<PersistentToggle>();
    toggle.m_type = setting.type;
    // The handler holds a Ref and tests it, so a press after the toggle has been destroyed does
    // nothing.
    button.onClick.Subscribe([toggle = engine::Ref<PersistentToggle>(toggle)] {
        if (toggle) {
            toggle->Toggle();
        }
    });
}

}  // namespace

engine::GameObject& AddSettingsSwitches(engine::GameObject& parent, float top) {
    // Two buttons and one gap each way; with the buttons pinned to the corners, the gap is left in
    // the middle.
    const engine::Vector2 size{2.0f * kSwitchSize.x + uilook::size::Gap,
                               2.0f * kSwitchSize.y + uilook::size::Gap};
    engine::GameObject& grid = uikit::Element(parent, "Switches", {0.5f, 1.0f}, {0.0f, -top}, size);
    for (size_t i = 0; i < kSwitches.size(); ++i) {
        // Anchors have y pointing up: index 0 gives (0, 1), top left; 1 gives (1, 1), top right; 2
        // gives (0, 0), bottom left; 3 gives (1, 0), bottom right.
        const engine::Vector2 anchor{i % 2 == 0 ? 0.0f : 1.0f, i < 2 ? 1.0f : 0.0f};
        AddSwitch(grid, kSwitches[i], anchor);
    }
    return grid;
}

}  // namespace content
