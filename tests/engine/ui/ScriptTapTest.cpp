/*
 * Drives the interface through text scripts and target chains instead of raw pointer positions. A
 * chain is parsed into a target, the script targets look for a matching element that a tap would
 * reach, and the script turns the point into pointer input that the event system handles in the
 * same frame loop. The buttons append themselves to a shared list when clicked, which is how the
 * tests see the outcome. Script time comes from a frame counter that runs on between calls, so the
 * number of frames a test runs decides which lines are due.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/input/InputScript.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScriptTargets.h"
#include "engine/ui/WorldTapTarget.h"
#include "tests/engine/ui/UIFixture.h"

using namespace engine;

namespace {

// A component whose type name a chain can use.
class Popup_Test final : public Component {};

// A 3D object the player taps.
class Prize final : public Component, public IWorldTapTarget {};

// A small screen: a menu of two buttons at the top, and a dialog with a grid
// of four cells built out of screen order (C, A, D, B; A and B on the upper
// row) and a hidden button.
class ScriptTapTest : public testsupport::UIFixture {
protected:
    ScriptTapTest() {
        GameObject& menu = Element("Menu", *canvasObject, 0, 0, 1280, 720).gameObject();
        play = &MakeButton("Play", menu, 100, 600, "  Play  ");
        options = &MakeButton("Options", menu, 400, 600, "Options");
        // Lies over the menu at full canvas size but has no Image, so it does not block taps on
        // the buttons below it.
        GameObject& dialog = Element("Dialog", *canvasObject, 0, 0, 1280, 720).gameObject();
        dialog.AddComponent<Popup_Test>();
        GameObject& grid = Element("Grid", dialog, 0, 0, 1280, 720).gameObject();
        // With y pointing up, reading order is A, B, D, C. It differs from the order of creation,
        // so a search that counted in hierarchy order would fail.
        cells['C'] = &MakeButton("Cell", grid, 300, 100, "C");
        cells['A'] = &MakeButton("Cell", grid, 100, 300, "A");
        cells['D'] = &MakeButton("Cell", grid, 100, 100, "D");
        cells['B'] = &MakeButton("Cell", grid, 300, 300, "B");
        // Shows the same text as the real Play button, so a search that counted hidden elements
        // could be caught out.
        MakeButton("Ghost", dialog, 700, 300, "Play").gameObject().SetActive(false);
        Frames(1);
    }
    // The quit request belongs to the whole application and one test raises it; left standing, it
    // would carry over into the tests that follow.
    ~ScriptTapTest() override { Application::ClearQuitRequest(); }

    Button& MakeButton(const std::string& name, GameObject& parent, float x, float y, const char* label) {
        Image& face = Box(name, parent, x, y, 200, 80);
        auto& button = face.gameObject().AddComponent<Button>();
        GameObject& text = Element("Label", face.gameObject(), 0, 0, 200, 80).gameObject();
        text.AddComponent<Text>().SetText(label);
        // Capturing `button` by reference is sound after the return because it refers to the
        // component, not to a local. It must not outlive the fixture, whose list it fills.
        button.onClick.Subscribe([this, &button] { clicked.push_back(&button); });
        return button;
    }

    static Vector2 CentreOf(const Component& element) {
        const ScreenRect rect = element.gameObject().GetComponent<RectTransform>()->screenRect();
        return {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
    }

    // A chain that does not parse also yields no point, but it fails the test first, so a typing
    // error cannot pass as "nothing to tap".
    std::optional<Vector2> TapPoint(const char* chain) {
        std::string error;
        const std::optional<TapTarget> target = TapTarget::Parse(chain, error);
        EXPECT_TRUE(target) << error;
        return target ? targets.FindTapPoint(*target) : std::nullopt;
    }

    // Feeds the script and runs the frame, as the game's loop does.
    void Run(InputScript& script, int frames) {
        for (int i = 0; i < frames; ++i) {
            // The count starts at 0, so lines stamped 0.0 are due in the first frame. Feeding
            // comes before the frame, which then handles the input.
            script.FeedUntil(static_cast<double>(fed++) * kFrame);
            Frames(1);
        }
    }

    InputScript Script(const char* text) {
        std::string error;
        std::optional<InputScript> script = InputScript::Parse(text, error);
        EXPECT_TRUE(script) << error;
        // The script keeps a pointer to the fixture's member, so it must not outlive the fixture.
        script->SetTargets(&targets);
        // The value inside the optional is not moved by a plain return, hence the explicit move.
        return std::move(*script);
    }

    Button* play = nullptr;
    Button* options = nullptr;
    // Keyed by the letter shown, since the four objects share the name "Cell".
    std::map<char, Button*> cells;
    std::vector<Button*> clicked;
    UiScriptTargets targets;
    // Frames fed so far, kept across calls to Run so that script time never jumps back.
    long long fed = 0;
};

TEST_F(ScriptTapTest, ChainsFindElementsByNameTypeOrderAndText) {
    struct Case {
        const char* chain;
        const Component* expected;  // nullptr: nothing to tap
    };
    // Indices start at 1 and follow reading order. A text filter applies before the index: D is
    // the third cell, yet "Cell[1]=D" finds it. The text must match whole, so "Pla" finds nothing,
    // and a step may skip levels, as "Canvas/Options" skips Menu.
    const Case cases[] = {
        {"Play", play},
        {"Button=Play", play},  // the label's "  Play  ", trimmed; the hidden "Play" does not count
        {"Menu/Button= Options ", options},
        {"Canvas/Options", options},  // at any depth
        {"Grid/Cell[1]", cells['A']},
        {"Grid/Cell[2]", cells['B']},
        {"Dialog/Cell[3]", cells['D']},
        {"Cell[4]", cells['C']},
        {"Cell[5]", nullptr},
        {"Popup_Test/Button=B", cells['B']},  // a component's type name
        {"Cell[1]=D", cells['D']},            // the first of the cells showing D
        {"Menu/Cell", nullptr},
        {"Dialog/Play", nullptr},
        {"Ghost", nullptr},
        {"Button=Pla", nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<Vector2> point = TapPoint(c.chain);
        if (c.expected == nullptr) {
            EXPECT_FALSE(point) << c.chain;
            continue;
        }
        ASSERT_TRUE(point) << c.chain;
        EXPECT_EQ(*point, CentreOf(*c.expected)) << c.chain;
    }
}

TEST_F(ScriptTapTest, ATargetIsReadyOnlyWhenTheUiTakesInputAndATapWouldReachIt) {
    ASSERT_TRUE(TapPoint("Label=Play")) << "a label answers for the button around it";
    options->SetInteractable(false);
    EXPECT_FALSE(TapPoint("Options")) << "not interactable";
    // Spans (0, 560) to (400, 720) and so covers the centre of Play at (200, 640). As the newest
    // child of the canvas it lies on top.
    Image& cover = Box("Cover", *canvasObject, 0, 560, 400, 160);
    EXPECT_FALSE(TapPoint("Play")) << "covered by something on top";
    cover.raycastTarget = false;
    // Shows that Play can be tapped again, so the refusal below can only come from the disabled
    // event system.
    EXPECT_TRUE(TapPoint("Play"));
    events->SetEnabled(false);
    EXPECT_FALSE(TapPoint("Play")) << "the UI takes no input (a popup is moving)";
}

TEST_F(ScriptTapTest, ATapPressesAndReleasesAtTheCentreAndClicks) {
    InputScript script = Script("0.0 tap Menu/Button=Options\n");
    Run(script, 2);
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0], options);
    EXPECT_FALSE(script.failure());
    EXPECT_TRUE(script.Finished());
}

TEST_F(ScriptTapTest, AWaitingTapHoldsTheScriptAndMovesLaterLinesByTheWait) {
    events->SetEnabled(false);
    // The press at (1000, 10) is clear of the buttons and cannot add a click.
    InputScript script = Script("0.0 tap Play\n0.1 press 1000 10\n");
    // Sixty frames go well past 0.1 s, so the second line would have run if waiting did not hold
    // back script time.
    Run(script, 60);
    EXPECT_TRUE(clicked.empty());
    EXPECT_FALSE(Input::IsPointerHeld()) << "the line after the tap waits too";

    events->SetEnabled(true);
    Run(script, 1);
    ASSERT_EQ(clicked.size(), 1u);
    // Five more frames fall short of 0.1 s after the tap; the two that follow reach it.
    Run(script, 5);
    EXPECT_FALSE(Input::IsPointerHeld()) << "0.1 s after the tap, not after the script's start";
    Run(script, 2);
    EXPECT_TRUE(Input::IsPointerHeld());
}

TEST_F(ScriptTapTest, ATargetThatNeverComesEndsTheRunNamingTheLineAndWhatCouldBeTapped) {
    InputScript script = Script("# waiting for a popup\n0.0 tap Popup_Pause/Button=Resume\n");
    Run(script, InputScript::kTapWaitFrames);
    EXPECT_FALSE(script.failure());
    EXPECT_FALSE(Application::IsQuitRequested());
    Run(script, 1);
    ASSERT_TRUE(script.failure());
    EXPECT_TRUE(Application::IsQuitRequested());
    const std::string& message = *script.failure();
    EXPECT_NE(message.find("line 2: tap Popup_Pause/Button=Resume: not ready after 3600 frames"),
              std::string::npos)
        << message;
    EXPECT_NE(message.find("Canvas/Menu/Options"), std::string::npos) << message;
    EXPECT_NE(message.find("Canvas/Dialog/Grid/Cell"), std::string::npos) << message;
    EXPECT_EQ(message.find("Ghost"), std::string::npos) << "hidden: " << message;
}

TEST_F(ScriptTapTest, DumpWritesOneJsonLinePerShownElement) {
    options->SetInteractable(false);
    std::ostringstream out;
    targets.Dump(out);
    std::map<std::string, nlohmann::ordered_json> byPath;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        // Starts-with test; the four characters of the prefix are then cut off before parsing.
        ASSERT_EQ(line.rfind("ui: ", 0), 0u) << line;
        // The ordered type keeps keys as written. The plain json type would sort them, and their
        // order could not be checked.
        nlohmann::ordered_json element = nlohmann::ordered_json::parse(line.substr(4));
        const std::vector<std::string> keys = {"path", "components", "rect", "text", "interactable"};
        std::vector<std::string> seen;
        for (const auto& [key, value] : element.items()) {
            seen.push_back(key);
        }
        EXPECT_EQ(seen, keys) << line;
        // Elements with the same path, such as the four cells, overwrite one another; the checks
        // below use paths that occur once.
        byPath[element["path"].get<std::string>()] = element;
    }
    EXPECT_EQ(byPath.count("Canvas/Dialog/Ghost"), 0u);
    ASSERT_EQ(byPath.count("Canvas/Menu/Play"), 1u);
    const nlohmann::ordered_json& button = byPath["Canvas/Menu/Play"];
    EXPECT_EQ(button["components"], nlohmann::ordered_json({"RectTransform", "Image", "Button"}));
    // The dump measures y downwards: the button's top edge is at 600 + 80 = 680, which is 720 -
    // 680 = 40 below the top.
    EXPECT_EQ(button["rect"], nlohmann::ordered_json({100, 40, 200, 80})) << "from the top left";
    // The text belongs to the Label child, which has its own line in the dump.
    EXPECT_TRUE(button["text"].is_null());
    EXPECT_TRUE(button["interactable"]);
    EXPECT_EQ(byPath["Canvas/Menu/Play/Label"]["text"], "  Play  ");
    EXPECT_FALSE(byPath["Canvas/Menu/Play/Label"]["interactable"]);
    EXPECT_FALSE(byPath["Canvas/Menu/Options"]["interactable"]);
    EXPECT_EQ(byPath["Canvas/Dialog"]["components"], nlohmann::ordered_json({"RectTransform", "Popup_Test"}));
}

TEST_F(ScriptTapTest, ADumpUiLineWritesTheDumpToStandardError) {
    InputScript script = Script("0.0 dump-ui\n");
    ::testing::internal::CaptureStderr();
    Run(script, 1);
    const std::string written = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(written.find("ui: {\"path\":\"Canvas/Menu/Play\""), std::string::npos) << written;
}

TEST_F(ScriptTapTest, ATappableThreeDObjectIsFoundAtItsMeshesOnTheScreen) {
    GameObject::Create("Camera").AddComponent<Camera>();
    GameObject& prize = GameObject::Create("Helmet");
    prize.transform().SetPosition({0, 0, 10});
    prize.AddComponent<MeshFilter>().SetSharedMesh(std::make_shared<Mesh>(MeshBuilder::Box({2, 2, 2})));
    prize.AddComponent<Prize>();
    GameObject& behind = GameObject::Create("Behind");
    behind.transform().SetPosition({0, 0, -10});
    // Matches the same type name as the helmet, so the search must pass over it to find a point.
    behind.AddComponent<Prize>();

    const std::optional<Vector2> point = TapPoint("Prize");
    ASSERT_TRUE(point);
    // The helmet is straight ahead of the camera, so it projects to the middle of 1280 × 720.
    EXPECT_NEAR(point->x, 640.0f, 1.0f);
    EXPECT_NEAR(point->y, 360.0f, 1.0f);
    std::ostringstream out;
    targets.Dump(out);
    EXPECT_NE(out.str().find("\"path\":\"Helmet\",\"components\":[\"MeshFilter\",\"Prize\"]"),
              std::string::npos)
        << out.str();
    EXPECT_EQ(out.str().find("Behind"), std::string::npos) << "behind the camera";
}

}  // namespace
