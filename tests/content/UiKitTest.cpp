/*
 * Exercises the UI kit through real frames and pointer input: popups opening and closing, layout
 * at two screen sizes, the look of a button, and the generic notice. Popups are assembled with
 * PopupFrame and driven by the PopupManager they find through their layer. Their animation is read
 * back from the scale and alpha of the nodes under the popup's animator. Because the animations
 * take time, the tests step enough frames for one to end before they check its final state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "content/ui/GenericLayer.h"
#include "content/ui/PopupFrame.h"
#include "content/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/TapTarget.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScriptTargets.h"
#include "game/audio/AudioManager.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupManager.h"
#include "game/ui/Popup_Generic.h"
#include "game/ui/UI_Generic.h"
#include "tests/support/GameFixture.h"

namespace {

using engine::GameObject;
using engine::Time;
namespace uikit = content::uikit;
namespace uilook = content::uilook;

// With a store, as in the game: the kit's buttons sound through the audio
// manager, which reads its mute settings from it.
class UiKitTest : public testsupport::GameFixture {
protected:
    // At a height of 720 the layout scale is 1, so kit sizes equal pixels. The prefabs are
    // registered here because the generic layer's test looks its prefab up by name.
    UiKitTest() {
        engine::Screen::SetSize(1280, 720);
        engine::Input::Reset();
        content::RegisterUiPrefabs(engine.prefabs());
    }
    // The popup test ends with a time scale of 0 and the layout test with a 2400x1080 screen; both
    // are global and would carry over into the next test.
    ~UiKitTest() override {
        Time::SetTimeScale(1.0f);
        engine::Screen::SetSize(1280, 720);
        engine::Input::Reset();
    }

    // The body is filled and the Popup attached before Finish is called. The returned popup lives
    // under layer and goes when that is destroyed.
    static Popup& MakePopup(GameObject& layer) {
        PopupFrame frame(layer, "Popup_Kit", "Kit", uilook::colour::AccentTeal, {640.0f, 400.0f});
        uikit::PrimaryButton(frame.body(), "Go", "Go");
        Popup& popup = frame.Attach<Popup>();
        frame.Finish();
        return popup;
    }

    // An empty path reads the animator's own node, which fades the popup as a whole; any other
    // path must name a child with a CanvasGroup.
    static float Alpha(const Popup& popup, const char* path) {
        engine::Transform* node =
            *path ? popup.m_animator->transform().Find(path) : &popup.m_animator->transform();
        return node->gameObject().GetComponent<engine::CanvasGroup>()->alpha;
    }
    static float PanelScale(const Popup& popup) {
        return popup.m_animator->transform().Find("Panel")->localScale().x;
    }

    // A script's tap: true when the target was ready.
    bool Tap(const char* chain) {
        std::string error;
        const std::optional<engine::TapTarget> target = engine::TapTarget::Parse(chain, error);
        const std::optional<engine::Vector2> point = targets.FindTapPoint(*target);
        if (point) {
            // Press and release are both set before the single frame, so a tap shorter than a
            // frame has to count. When no point is found, the pointer is left alone.
            engine::Input::SetPointer(true, *point);
            engine::Input::SetPointer(false, *point);
            Frames(1);
        }
        return point.has_value();
    }

    engine::UiScriptTargets targets;
};

TEST_F(UiKitTest, PopupsGrowPastFullSizeWithTheScrimFadingInAndLeaveFadingAndShrinking) {
    // The second pass freezes game time, and the same frame counts must hold, so popups also have
    // to animate while the game is paused.
    for (const float timeScale : {1.0f, 0.0f}) {
        SCOPED_TRACE(timeScale);
        GameObject& layer = uikit::PopupLayer(GameObject::Create("Layer"));
        Popup& popup = MakePopup(layer);
        PopupManager& manager = *popup.popupManager();
        Time::SetTimeScale(timeScale);

        manager.OpenPopup(popup, false);
        float largest = 0.0f;
        int frames = 0;
        // Ends when the manager stops acting; the limit of 60 keeps a popup that never settles
        // from hanging the test. The largest scale is kept because the overshoot to 1.05 is over
        // before the loop ends.
        for (; manager.PopupActing() && frames < 60; ++frames) {
            Frames(1);
            largest = std::max(largest, PanelScale(popup));
            if (frames == 0) {
                EXPECT_NEAR(PanelScale(popup), 0.85f, 0.06f);
                EXPECT_LT(Alpha(popup, "Scrim"), 0.2f);
            }
        }
        // The band is 14 to 18 frames; at 60 frames a second 0.25 s is 15.
        EXPECT_NEAR(frames, 16, 2) << "0.25 s";
        EXPECT_NEAR(largest, 1.05f, 0.01f);
        EXPECT_FLOAT_EQ(PanelScale(popup), 1.0f);
        EXPECT_FLOAT_EQ(Alpha(popup, "Scrim"), 1.0f);
        EXPECT_FLOAT_EQ(Alpha(popup, ""), 1.0f);

        manager.CloseTopPopup();
        Frames(4);
        EXPECT_LT(Alpha(popup, ""), 0.7f);
        EXPECT_LT(PanelScale(popup), 0.98f);
        // Twelve frames since the close: at 60 a second that is 0.2 s, longer than the fade.
        Frames(8);
        EXPECT_FALSE(popup.IsShown()) << "gone after 0.15 s";
        GameObject::Destroy(layer);
        Frames(1);
    }
}

TEST_F(UiKitTest, EveryButtonIsATouchTargetAndTheLayoutFollowsTheScreensHeight) {
    GameObject& layer = uikit::PopupLayer(GameObject::Create("Layer"));
    PopupFrame frame(layer, "Popup_Kit", "Kit", uilook::colour::AccentTeal, {640.0f, 400.0f});
    uikit::PrimaryButton(frame.body(), "Go", "Go", uilook::icon::Play);
    uikit::SecondaryButton(frame.body(), "Back", "Back");
    uikit::CloseButton(frame.panel());
    uikit::IconButton(layer, "Pause", uilook::icon::Pause);
    Popup& popup = frame.Attach<Popup>();
    frame.Finish();
    popup.popupManager()->OpenPopup(popup, false);
    // Lets the opening end first, since the panel's scale during it would alter the measured
    // rectangles.
    Frames(30);
    // The second size is wider in shape as well as larger: its scale is 1080 / 720 = 1.5, so the
    // 400 high panel must measure 600 and stay centred at x = 1200.
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{2400, 1080}}) {
        engine::Screen::SetSize(width, height);
        const float scale = static_cast<float>(height) / 720.0f;
        const std::vector<engine::Button*> buttons = layer.GetComponentsInChildren<engine::Button>();
        // Two in the body, the close button on the panel and the icon button placed directly on
        // the layer.
        ASSERT_EQ(buttons.size(), 4u);
        for (engine::Button* button : buttons) {
            // No frame runs between SetSize and this read, so the rectangle has to follow the new
            // screen size at once.
            const engine::ScreenRect rect = button->GetComponent<engine::RectTransform>()->screenRect();
            EXPECT_GE(rect.height, uilook::size::TouchTarget * scale) << button->name() << " at " << height;
        }
        const engine::ScreenRect panel =
            frame.panel().root.GetComponent<engine::RectTransform>()->screenRect();
        EXPECT_FLOAT_EQ(panel.height, 400.0f * scale);
        EXPECT_FLOAT_EQ(panel.x + panel.width * 0.5f, static_cast<float>(width) * 0.5f);
    }
}

TEST_F(UiKitTest, AKitButtonSquashesWhileHeldClicksAndCanBeGreyedOut) {
    auto& audio = GameObject::Create("Audio").AddComponent<AudioManager>();
    GameObject& layer = uikit::Canvas(GameObject::Create("Layer"), 0);
    engine::Button& button = uikit::PrimaryButton(layer, "Go", "Go", uilook::icon::Play);
    int clicks = 0;
    button.onClick.Subscribe([&] { ++clicks; });
    Frames(1);

    // The middle of the 1280x720 screen, where the button lies.
    engine::Input::SetPointer(true, {640, 360});
    Frames(10);
    EXPECT_NEAR(button.transform().localScale().x, 0.92f, 0.001f);
    // Read while the pointer is still down, so the sound belongs to the press, whereas the click
    // is counted after the release.
    EXPECT_EQ(audio.LastPlayedClip(), "ButtonClick");
    engine::Input::SetPointer(false, {640, 360});
    Frames(20);
    EXPECT_FLOAT_EQ(button.transform().localScale().x, 1.0f);
    EXPECT_EQ(clicks, 1);

    // One call sets both the colour and whether the button reacts, so going back to Secondary must
    // also make it interactable again.
    uikit::SetButtonKind(button, uikit::ButtonKind::Disabled);
    EXPECT_FALSE(button.interactable());
    EXPECT_EQ(button.GetComponent<engine::Image>()->color, uilook::colour::Disabled);
    uikit::SetButtonKind(button, uikit::ButtonKind::Secondary);
    EXPECT_TRUE(button.interactable());
    EXPECT_EQ(button.GetComponent<engine::Image>()->color, uilook::colour::Secondary);
}

TEST_F(UiKitTest, TheGenericLayerShowsANoticeThatItsOkButtonCloses) {
    GameObject::Instantiate(*engine.prefabs().Find(content::kGenericLayerPrefab));
    Frames(1);
    UI_Generic* layer = UI_Generic::Instance();
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(layer->Popup_Generic);
    EXPECT_FALSE(layer->Popup_Generic->IsShown());

    layer->PopupNotification("Failed to load ghost. Try another one!");
    EXPECT_TRUE(layer->Popup_Generic->IsShown());
    // The target is refused during the opening animation, so no pointer event is sent and the
    // notice stays open.
    EXPECT_FALSE(Tap("Popup_Generic/Button=OK")) << "not while it appears";
    // Outlasts the opening of about 16 frames, after which the same tap is accepted.
    Frames(20);
    EXPECT_EQ(layer->Popup_Generic->m_text->text(), "Failed to load ghost. Try another one!");
    ASSERT_TRUE(Tap("Popup_Generic/Button=OK"));
    Frames(20);
    EXPECT_FALSE(layer->Popup_Generic->IsShown());
    EXPECT_TRUE(layer->PopupManager->Popups().empty());
}

}  // namespace
