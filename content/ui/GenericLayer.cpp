#include "content/ui/GenericLayer.h"

#include "content/ui/PopupFrame.h"
#include "content/ui/UiKit.h"
#include "engine/core/PrefabLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/PopupCloseButton.h"
#include "game/ui/Popup_Generic.h"
#include "game/ui/UI_Generic.h"

namespace content {

namespace {

// Above every screen's own UI.
constexpr int kGenericLayerSortOrder = 100;

void BuildNotice(engine::GameObject& layer) {
    const engine::Vector2 panelSize{620.0f, 360.0f};
    PopupFrame frame(layer, "Popup_Generic", "Notice", uilook::colour::AccentBlue, panelSize);
    engine::Text& text = uikit::Label(frame.body(), "Text", "", uikit::TextStyle::Body, {0.5f, 1.0f},
                                      engine::Vector2::zero, {panelSize.x - 64.0f, 130.0f});
    engine::Button& ok = uikit::PrimaryButton(frame.body(), "OkButton", "OK", uilook::icon::Check);
    uikit::Place(ok.gameObject(), {0.5f, 0.0f}, {0.0f, 8.0f}, uilook::size::PrimaryButton);
    ok.gameObject().AddComponent<PopupCloseButton>();
    frame.Attach<Popup_Generic>().m_text = &text;
    frame.Finish();
}

}  // namespace

void BuildGenericLayer(engine::GameObject& root) {
    uikit::PopupLayer(root, kGenericLayerSortOrder);
    root.AddComponent<UI_Generic>();
    BuildNotice(root);
}

void RegisterUiPrefabs(engine::PrefabLibrary& prefabs) {
    prefabs.Register(kGenericLayerPrefab, BuildGenericLayer);
}

}  // namespace content
