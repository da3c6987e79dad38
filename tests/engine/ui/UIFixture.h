/*
 * Gives interface tests a known screen, canvas and event system, with helpers to place elements,
 * move the pointer and collect what would be drawn. Pointer helpers set the input and then run one
 * frame, so the event system has handled it when they return. Collecting the overlay runs no frame
 * and shows the state as it stands.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIModule.h"
#include "tests/support/EngineFixture.h"

namespace testsupport {

// An engine with a 1280×720 screen, one canvas at its reference resolution
// (one unit per pixel) and an event system; the pointer is driven between
// frames as the platform would.
class UIFixture : public EngineFixture {
protected:
    UIFixture() {
        engine::Screen::SetSize(1280, 720);
        // Pointer state is shared by the whole process, so it is cleared here and again on
        // teardown.
        engine::Input::Reset();
        canvasObject = &engine::GameObject::Create("Canvas");
        canvas = &canvasObject->AddComponent<engine::Canvas>();
        events = &engine::GameObject::Create("EventSystem").AddComponent<engine::EventSystem>();
    }
    ~UIFixture() override {
        engine::Input::Reset();
        // Tests change the screen size, which would otherwise carry over to whichever test runs
        // next.
        engine::Screen::SetSize(1280, 720);
    }

    // An element placed by its bottom-left corner in the parent's units.
    static engine::RectTransform& Element(const std::string& name, engine::GameObject& parent, float x,
                                          float y, float width, float height) {
        // New objects go last among their siblings, so an element made later is drawn over the
        // earlier ones.
        engine::GameObject& object = engine::GameObject::Create(name, parent.transform());
        engine::RectTransform& rect = engine::RectTransform::Of(object);
        // With both anchors on one point, `sizeDelta` is the whole size and not an addition to the
        // parent's.
        rect.SetAnchors(engine::Vector2::zero, engine::Vector2::zero);
        rect.pivot = engine::Vector2::zero;
        rect.anchoredPosition = {x, y};
        rect.sizeDelta = {width, height};
        return rect;
    }

    static engine::Image& Box(const std::string& name, engine::GameObject& parent, float x, float y,
                              float width, float height) {
        return Element(name, parent, x, y, width, height).gameObject().AddComponent<engine::Image>();
    }

    void Press(float x, float y) { Pointer(true, x, y); }
    // The same input as Press; what makes it a drag is that the pointer was already held in the
    // frame before.
    void MoveTo(float x, float y) { Pointer(true, x, y); }
    void Release(float x, float y) { Pointer(false, x, y); }
    void Pointer(bool held, float x, float y) {
        engine::Input::SetPointer(held, {x, y});
        Frames(1);
    }

    // The reference is to the fixture's own list, which the next call clears and refills. Copy the
    // result to compare two overlays.
    const std::vector<engine::Quad2D>& Overlay() {
        list.Clear();
        engine::UIModule::Current()->BuildOverlay(list);
        return list.quads();
    }

    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::EventSystem* events = nullptr;
    engine::DrawList2D list;
};

}  // namespace testsupport
