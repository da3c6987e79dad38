#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "content/Content.h"
#include "content/catalogue/Catalogue.h"
#include "content/visuals/SunAndSky.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/store/Store.h"
#include "game/environment/MobileColorGrading.h"
#include "game/ingame_ui/LevelStartRequest.h"
#include "game/kayak/IngameCamera.h"
#include "game/kayak/Player.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WindowFixture.h"

namespace {

using content::LevelThemeType;
using testsupport::Picture;
using testsupport::Rgb;

// The grading as the pass's material describes it, one pixel worked by hand:
// tint, exposure, contrast about mid grey, saturation about the luminance,
// then the shadows' lift. Channels 0..1.
engine::Color Graded(const Rgb& pixel, const engine::Material& material) {
    const engine::ColorGrade& grade = material.grade;
    float rgb[3] = {pixel.r / 255.0f * material.color.r, pixel.g / 255.0f * material.color.g,
                    pixel.b / 255.0f * material.color.b};
    for (float& channel : rgb) {
        channel = (channel * grade.exposure - 0.5f) * grade.contrast + 0.5f;
    }
    const float luminance = 0.2126f * rgb[0] + 0.7152f * rgb[1] + 0.0722f * rgb[2];
    const float lift[3] = {grade.lift.r, grade.lift.g, grade.lift.b};
    for (int i = 0; i < 3; ++i) {
        const float saturated = luminance + (rgb[i] - luminance) * grade.saturation;
        rgb[i] = std::clamp(saturated + lift[i] * (1.0f - saturated), 0.0f, 1.0f);
    }
    return {rgb[0], rgb[1], rgb[2], 1.0f};
}

// Mean channels of a box of pixels, 0..255: as they are, and as `grade`
// turns each of them.
struct Means {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
};

template <class Grade>
Means MeanOf(const Picture& picture, int x0, int y0, int x1, int y1, Grade grade) {
    Means sum;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const engine::Color c = grade(picture.At(static_cast<float>(x), static_cast<float>(y)));
            sum.r += c.r;
            sum.g += c.g;
            sum.b += c.b;
        }
    }
    const double scale = 255.0 / ((x1 - x0) * (y1 - y0));
    return {sum.r * scale, sum.g * scale, sum.b * scale};
}

// How far apart two pictures are over a box: the mean of each pixel's
// summed channel differences, 0..765.
double MeanDifference(const Picture& a, const Picture& b, int x0, int y0, int x1, int y1) {
    double sum = 0.0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Rgb p = a.At(static_cast<float>(x), static_cast<float>(y));
            const Rgb q = b.At(static_cast<float>(x), static_cast<float>(y));
            sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
        }
    }
    return sum / ((x1 - x0) * (y1 - y0));
}

engine::Color AsIs(const Rgb& pixel) {
    return {pixel.r / 255.0f, pixel.g / 255.0f, pixel.b / 255.0f, 1.0f};
}

double Brightness(const Rgb& c) {
    return (c.r + c.g + c.b) / 3.0;
}

// A level of the real game in a window at 1280x720, started as a player
// starts it and left to drift for two seconds; its frames compared with and
// without one of the looks.
template <class TestBase>
class LevelLook : public TestBase, protected testsupport::WindowFixture {
protected:
    bool Open(const std::string& level) {
        if (!OpenWindow(1280, 720, "Kayak looks")) {
            return false;
        }
        engine().AttachStore(std::make_unique<engine::Store>(m_folder.path() / "settings.db"));
        content::RegisterAll(engine());
        content::BuildCatalogue(engine().prefabs());
        engine().scenes().RequestLoad("Level" + level);
        engine().scenes().LoadPending();
        StepFrames(30);
        LevelStartRequest::Press();
        RenderFrames(120);
        return true;
    }

    // The frame drawn again, unchanged but for what the caller switched.
    static Picture RenderAgain() {
        engine::Renderer& renderer = *engine::Renderer::Current();
        renderer.Render();
        int width = 0;
        int height = 0;
        std::vector<uint8_t> pixels = renderer.ReadPixels(width, height);
        return Picture(std::move(pixels), width, height, 4, Picture::Rows::BottomFirst);
    }

    void TearDown() override { CloseWindow(); }

private:
    testsupport::TempFolder m_folder;
};

struct GradingCase {
    const char* level;
    LevelThemeType landscape;
    const char* name;
};

void PrintTo(const GradingCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelGrading : public LevelLook<::testing::TestWithParam<GradingCase>> {};

// The landscape below the sky and above the HUD's bottom row: drawn through
// the follow camera's pass with the landscape's own grading, it is the
// ungraded frame with that grading worked on every pixel, within the
// rounding of the two 8-bit images, and pixel by pixel visibly unlike the
// ungraded one.
TEST_P(LevelGrading, IsTheUngradedFrameWithTheLandscapesValues) {
    const GradingCase& c = GetParam();
    if (!Open(c.level)) {
        GTEST_SKIP() << "no display: " << skipReason();
    }
    KeepScreenshotAs(std::string("look-") + c.name + "-1280x720.png");
    auto* grading = IngameCamera::Instance()->GetComponent<MobileColorGrading>();
    ASSERT_TRUE(grading != nullptr && grading->Material != nullptr);
    const engine::Material& material = *grading->Material;
    const content::LandscapeLook& look = content::LandscapeLookOf(c.landscape);
    EXPECT_EQ(material.color, look.gradeTint);
    EXPECT_EQ(material.grade.saturation, look.grade.saturation);
    const Means graded = MeanOf(frame(), 0, 160, 1280, 620, AsIs);
    grading->SetEnabled(false);
    const Picture plain = RenderAgain();
    const Means expected =
        MeanOf(plain, 0, 160, 1280, 620, [&](const Rgb& pixel) { return Graded(pixel, material); });
    EXPECT_NEAR(graded.r, expected.r, 1.5);
    EXPECT_NEAR(graded.g, expected.g, 1.5);
    EXPECT_NEAR(graded.b, expected.b, 1.5);
    EXPECT_GT(MeanDifference(frame(), plain, 0, 160, 1280, 620), 6.0);
}

INSTANTIATE_TEST_SUITE_P(Landscapes, LevelGrading,
                         ::testing::Values(GradingCase{"3", LevelThemeType::Jungle, "jungle"},
                                           GradingCase{"8", LevelThemeType::Winter, "winter"},
                                           GradingCase{"13", LevelThemeType::Volcanic, "volcanic"},
                                           GradingCase{"9", LevelThemeType::Swamp, "swamp"}),
                         [](const ::testing::TestParamInfo<GradingCase>& info) {
                             return std::string(info.param.name);
                         });

class LevelShadows : public LevelLook<::testing::Test> {};

// Round the kayak on the screen the sun's shadow darkens the water and the
// boat; with the light's shadows off the same frame is lighter there.
TEST_F(LevelShadows, DarkenTheWaterUnderTheKayak) {
    if (!Open("1")) {
        GTEST_SKIP() << "no display: " << skipReason();
    }
    const Picture shadowed = frame();
    const engine::Camera& camera = *IngameCamera::Instance()->GetComponent<engine::Camera>();
    const engine::Vector3 kayak = camera.WorldToScreenPoint(Player::Instance()->transform().position());
    engine::GameObject::FindObjectOfType<engine::Light>()->shadows = engine::Light::Shadows::None;
    const Picture plain = RenderAgain();
    const int x0 = static_cast<int>(kayak.x) - 90;
    const int y0 = m_height - static_cast<int>(kayak.y) - 60;
    int darkened = 0;
    int lightened = 0;
    for (int y = y0; y < y0 + 120; ++y) {
        for (int x = x0; x < x0 + 180; ++x) {
            const double change = Brightness(shadowed.At(x, y)) - Brightness(plain.At(x, y));
            darkened += change < -8.0 ? 1 : 0;
            lightened += change > 1.0 ? 1 : 0;
        }
    }
    EXPECT_GT(darkened, 400);
    EXPECT_EQ(lightened, 0);
}

}  // namespace
