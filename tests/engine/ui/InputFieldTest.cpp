#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UIFixture.h"

using namespace engine;

namespace {

class TextInputPlatform final : public Platform {
public:
    bool PumpEvents() override { return true; }
    void Present() override {}
    bool HasGraphics() const override { return false; }
    void StartTextInput() override { ++starts; }
    void StopTextInput() override { ++stops; }

    int starts = 0;
    int stops = 0;
};

class InputFieldTest : public testsupport::UIFixture {
protected:
    InputFieldTest() {
        GameObject& object = Box("Name", *canvasObject, 100, 100, 400, 60).gameObject();
        field = &object.AddComponent<InputField>();
        text = &MakeText("Text", object);
        placeholder = &MakeText("Placeholder", object);
        placeholder->SetText("Your name");
        field->SetTextComponent(text);
        field->SetPlaceholder(placeholder);
        field->onValueChanged.Subscribe([this](const std::string& value) { changes.push_back(value); });
        field->onEndEdit.Subscribe([this](const std::string& value) { ends.push_back(value); });
        // One frame lets the new objects settle before a test begins its input.
        Frames(1);
    }

    static Text& MakeText(const std::string& name, GameObject& parent) {
        GameObject& object = GameObject::Create(name, parent.transform());
        RectTransform::Of(object).StretchToParent();
        Text& label = object.AddComponent<Text>();
        // The labels cover the whole field, so they must not take hits themselves; the press has
        // to land on the box that carries the field.
        label.raycastTarget = false;
        return label;
    }

    void Click(float x, float y) {
        Press(x, y);
        Release(x, y);
    }
    void Type(const char* utf8) {
        Input::AddTextInput(utf8);
        Frames(1);
    }
    // Press and release each get a frame of their own, so the field sees the key go down and come
    // up again.
    void Key(KeyCode key) {
        Input::SetKey(key, true);
        Frames(1);
        Input::SetKey(key, false);
        Frames(1);
    }
    // The test never creates this child, and the result of Find is used without a check, so call
    // this only once the field has its caret.
    Image* Caret() { return field->transform().Find("Caret")->gameObject().GetComponent<Image>(); }

    TextInputPlatform platform;
    InputField* field = nullptr;
    Text* text = nullptr;
    Text* placeholder = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> ends;
};

TEST_F(InputFieldTest, TypingGoesThroughTheFilterAndTheLimitUntilReturn) {
    field->characterLimit = 5;
    // Returning 0 drops a character, and any other result takes its place: "ab1c" becomes "ABC".
    // Characters outside a to z and the digits pass unchanged, which is why "é" stays lower case.
    field->characterFilter = [](char32_t c) -> char32_t {
        if (c >= U'0' && c <= U'9') {
            return 0;
        }
        return c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c;
    };
    Type("ignored");  // not focused yet
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(placeholder->gameObject().activeSelf());

    Click(200, 120);
    ASSERT_TRUE(field->isFocused());
    EXPECT_EQ(platform.starts, 1);
    Type("ab1c");
    Type("d\xC3\xA9gh");  // "dégh": the limit stops it after "é"
    // "ABC" has room for two more, so "D" and "é" fit and "gh" is dropped. The limit counts
    // characters, not bytes: these five take up six bytes.
    EXPECT_EQ(field->text(), "ABCD\xC3\xA9");
    EXPECT_EQ(text->text(), field->text());
    EXPECT_FALSE(placeholder->gameObject().activeSelf());

    Key(KeyCode::Backspace);  // removes the whole two-byte "é"
    EXPECT_EQ(field->text(), "ABCD");
    // One notice for each batch of input, not for each character, and text typed before the focus
    // gave none.
    EXPECT_EQ(changes, (std::vector<std::string>{"ABC", "ABCD\xC3\xA9", "ABCD"}));

    Key(KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"ABCD"});
    EXPECT_EQ(platform.stops, 1);
    // Typing after the edit has ended must leave the text alone.
    Type("x");
    EXPECT_EQ(field->text(), "ABCD");
}

TEST_F(InputFieldTest, APressOutsideEndsTheEditAndTheCaretBlinksWhileFocused) {
    Click(200, 120);
    Type("Ann");
    Image* caret = Caret();
    ASSERT_NE(caret, nullptr);
    EXPECT_TRUE(caret->enabled());
    const ScreenRect caretRect = caret->rectTransform().screenRect();
    EXPECT_NEAR(caretRect.x, text->caretScreenPosition().x, 0.5f);
    EXPECT_GT(caretRect.x, 100.0f + 20.0f);  // after the three letters

    // The caret is dark after 36 idle frames and lit again after 66, so one half of the blink ends
    // before each of these points.
    Frames(36);  // past half a blink period without typing
    EXPECT_FALSE(caret->enabled());
    Frames(30);
    EXPECT_TRUE(caret->enabled());

    // Well outside the field, which covers x from 100 to 500. The edit must end with its text kept
    // and reported once, and the caret must go out.
    Click(900, 500);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"Ann"});
    EXPECT_FALSE(caret->enabled());
}

}  // namespace
