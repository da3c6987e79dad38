#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/ui/PopupFrame.h"
#include "content/ui/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/platform/StandardModules.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupManager.h"

namespace {

using content::uikit::Place;
using content::uikit::TextStyle;
using engine::Vector2;
namespace uikit = content::uikit;
namespace uilook = content::uilook;

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

bool Near(const Rgb& c, const engine::Color& expected, int tolerance) {
    const auto channel = [](float v) {
        return static_cast<int>(v * 255.0f + 0.5f);
    };
    return std::abs(c.r - channel(expected.r)) <= tolerance &&
           std::abs(c.g - channel(expected.g)) <= tolerance &&
           std::abs(c.b - channel(expected.b)) <= tolerance;
}

constexpr engine::Color kBackground = uilook::Hex(0x6CC3E8);
constexpr Vector2 kPanel{760.0f, 480.0f};

struct ScreenSize {
    int width;
    int height;
};

// A level start popup as the kit builds it, over a bright scene: a panel
// with its header, a line of text, the best time with a trophy, a coin
// counter, a secondary and a primary button, and the close button.
Popup& BuildDemoPopup() {
    engine::GameObject& layer = uikit::PopupLayer(engine::GameObject::Create("LevelUI"));
    PopupFrame frame(layer, "Popup_Demo", "Level 1", uilook::colour::AccentGreen, kPanel);
    engine::GameObject& body = frame.body();
    uikit::Label(body, "Text",
                 "Paddle down the river and cross the finish line. Faster runs earn more stars!",
                 TextStyle::Body, {0.5f, 1.0f}, Vector2::zero, {kPanel.x - 64.0f, 110.0f});
    engine::Text& trophy = uikit::Icon(body, "Trophy", uilook::icon::Trophy, 56.0f, uilook::colour::Gold);
    Place(trophy.gameObject(), {0.0f, 0.5f}, {0.0f, 10.0f}, {56.0f, 56.0f});
    engine::Text& best = uikit::Label(body, "BestTime", "1:23.45", TextStyle::Number, {0.0f, 0.5f},
                                      {76.0f, 10.0f}, {220.0f, 64.0f});
    best.alignment = engine::TextAlignment::MiddleLeft;
    uikit::CoinCounterParts coins = uikit::CoinCounter(body, uikit::Backdrop::Panel);
    Place(coins.root, {1.0f, 0.5f}, {0.0f, 10.0f}, {200.0f, 64.0f});
    coins.amount.SetText("120");
    engine::Button& map = uikit::SecondaryButton(body, "MapButton", "Map", uilook::icon::Map);
    Place(map.gameObject(), {0.0f, 0.0f}, Vector2::zero, uilook::size::SecondaryButton);
    engine::Button& play = uikit::PrimaryButton(body, "PlayButton", "Play", uilook::icon::Play);
    Place(play.gameObject(), {1.0f, 0.0f}, Vector2::zero, uilook::size::PrimaryButton);
    uikit::CloseButton(frame.panel());
    Popup& popup = frame.Attach<Popup>();
    frame.Finish();
    return popup;
}

// Bright boxes behind the popup, so the scrim has something to darken.
void BuildBackdrop() {
    engine::GameObject& camera = engine::GameObject::Create("Camera");
    camera.AddComponent<engine::Camera>().backgroundColor = kBackground;
    const engine::Color colours[] = {uilook::Hex(0x4CAF50), uilook::Hex(0xF4D35E), uilook::Hex(0xEE6C4D)};
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& box = engine::GameObject::Create("Box");
        box.transform().SetPosition({-9.0f + 9.0f * static_cast<float>(i), -4.5f, 10.0f});
        box.AddComponent<engine::MeshFilter>().SetSharedMesh(
            std::make_shared<engine::Mesh>(engine::MeshBuilder::Box({2.0f, 2.0f, 2.0f})));
        auto material = std::make_shared<engine::Material>("Unlit", colours[i]);
        material->EnableKeyword("UNLIT");
        box.AddComponent<engine::MeshRenderer>().SetMaterial(std::move(material));
    }
}

// The demo popup opened in a real window of each size, 0.5 s after it was
// asked to open (its appear clip lasts 0.25 s).
class KitWindow : public ::testing::TestWithParam<ScreenSize> {
protected:
    void SetUp() override {
        const ScreenSize size = GetParam();
        try {
            m_platform = std::make_unique<engine::SdlPlatform>(size.width, size.height, "Kayak UI kit");
        } catch (const std::runtime_error& error) {
            GTEST_SKIP() << "no display: " << error.what();
        }
        engine::RenderSettings::Reset();
        m_engine = std::make_unique<engine::Engine>();
        engine::InstallStandardModules(*m_engine, {.graphics = true});
    }

    void TearDown() override {
        m_engine.reset();
        m_platform.reset();
        engine::RenderSettings::Reset();
    }

    void RenderFrames(int count) {
        for (int i = 0; i < count; ++i) {
            m_platform->PumpEvents();
            m_engine->RunFrame(1.0f / 60.0f);
            m_pixels = engine::Renderer::Current()->ReadPixels(m_width, m_height);
            m_platform->Present();
        }
    }

    // Top-left origin, as a person looks at the picture.
    Rgb At(float x, float y) const {
        const int column = static_cast<int>(x);
        const int row = m_height - 1 - static_cast<int>(y);
        const uint8_t* p = &m_pixels[(static_cast<size_t>(row) * static_cast<size_t>(m_width) + column) * 4];
        return {p[0], p[1], p[2]};
    }

    template <class Test>
    int Count(float x0, float y0, float x1, float y1, Test test) const {
        int matches = 0;
        for (float y = y0; y < y1; y += 1.0f) {
            for (float x = x0; x < x1; x += 1.0f) {
                matches += test(At(x, y)) ? 1 : 0;
            }
        }
        return matches;
    }

    // Screen pixels of a point given in canvas units from the screen's centre
    // (y down), as the kit's canvas scales them: by the screen's height.
    Vector2 FromCentre(float x, float y) const {
        const float scale = static_cast<float>(m_height) / 720.0f;
        return {static_cast<float>(m_width) * 0.5f + x * scale,
                static_cast<float>(m_height) * 0.5f + y * scale};
    }

    // Writes the frame where a person can look at it, when asked to.
    void KeepScreenshot(const std::string& name) const {
        if (const char* folder = std::getenv("KAYAK_UI_SHOTS")) {
            engine::Renderer::Current()->SaveScreenshot(std::filesystem::path(folder) / name);
        }
    }

    int m_width = 0;
    int m_height = 0;

private:
    std::unique_ptr<engine::SdlPlatform> m_platform;
    std::unique_ptr<engine::Engine> m_engine;
    std::vector<uint8_t> m_pixels;
};

TEST_P(KitWindow, APopupShowsItsPanelHeaderTextButtonsAndCoinOverADarkenedGame) {
    BuildBackdrop();
    Popup& popup = BuildDemoPopup();
    RenderFrames(2);
    popup.popupManager()->OpenPopup(popup, false);
    RenderFrames(30);
    ASSERT_FALSE(popup.popupManager()->PopupActing());
    KeepScreenshot("kit-popup-" + std::to_string(m_width) + "x" + std::to_string(m_height) + ".png");
    ASSERT_EQ(m_width, GetParam().width);
    ASSERT_EQ(m_height, GetParam().height);

    const engine::Color darkened{kBackground.r * 0.55f, kBackground.g * 0.55f, kBackground.b * 0.55f, 1.0f};
    EXPECT_TRUE(Near(At(10.0f, 10.0f), darkened, 6)) << "the scrim over the game";

    const Vector2 cream = FromCentre(-350.0f, 40.0f);
    EXPECT_TRUE(Near(At(cream.x, cream.y), uilook::colour::Panel, 4)) << "the panel";
    const Vector2 header = FromCentre(-300.0f, -210.0f);
    EXPECT_TRUE(Near(At(header.x, header.y), uilook::colour::AccentGreen, 4)) << "the header band";

    const Vector2 title = FromCentre(-120.0f, -230.0f);
    const Vector2 titleEnd = FromCentre(120.0f, -170.0f);
    EXPECT_GT(Count(title.x, title.y, titleEnd.x, titleEnd.y,
                    [](Rgb c) { return c.r > 235 && c.g > 235 && c.b > 235; }),
              200)
        << "the white title";
    const Vector2 text = FromCentre(-340.0f, -120.0f);
    const Vector2 textEnd = FromCentre(340.0f, -20.0f);
    EXPECT_GT(Count(text.x, text.y, textEnd.x, textEnd.y,
                    [](Rgb c) { return Near(c, uilook::colour::PanelText, 40); }),
              500)
        << "the dark teal body text";

    const Vector2 play = FromCentre(140.0f, 162.0f);
    EXPECT_TRUE(Near(At(play.x, play.y + 30.0f), uilook::colour::Primary, 6)) << "the primary button";
    const Vector2 map = FromCentre(-300.0f, 162.0f);
    EXPECT_TRUE(Near(At(map.x, map.y + 30.0f), uilook::colour::Secondary, 6)) << "the secondary button";
    const Vector2 coin = FromCentre(182.0f, 32.0f);
    EXPECT_GT(Count(coin.x - 10.0f, coin.y - 10.0f, coin.x + 10.0f, coin.y + 10.0f,
                    [](Rgb c) { return Near(c, uilook::colour::Gold, 40); }),
              100)
        << "the gold coin";
}

INSTANTIATE_TEST_SUITE_P(Sizes, KitWindow, ::testing::Values(ScreenSize{1280, 720}, ScreenSize{2400, 1080}),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
