#pragma once

#include <memory>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupManager.h"
#include "tests/engine/ui/UIFixture.h"

namespace testsupport {

// A 1280x720 canvas with a popup manager and an event system, and popups
// built as scenes build them: inactive, fields set, then activated. Their
// clips scale the content node's x from 0 to 1 over the clip's length.
class PopupFixture : public UIFixture {
protected:
    using Clip = Popup::Clip;

    static constexpr float kAppear = 0.2f;
    static constexpr float kDisappear = 0.1f;

    PopupFixture() { manager = &canvasObject->AddComponent<PopupManager>(); }
    ~PopupFixture() override { engine::Time::SetTimeScale(1.0f); }

    static Clip ScaleClip(const std::string& name, float length) {
        auto clip = std::make_shared<engine::AnimationClip>(name);
        clip->SetCurve("", engine::AnimatedProperty::LocalScaleX,
                       engine::AnimationCurve({{0, 0}, {length, 1}}));
        return clip;
    }

    template <class PopupType = Popup>
    PopupType& MakePopup(const std::string& name, Clip appear, Clip disappear,
                         engine::GameObject* parent = nullptr) {
        engine::GameObject& object =
            engine::GameObject::Create(name, (parent ? *parent : *canvasObject).transform());
        object.SetActive(false);
        engine::GameObject& content = Box(name + "Content", object, 200, 100, 880, 520).gameObject();
        auto& animation = content.AddComponent<engine::Animation>();
        animation.playAutomatically = false;
        auto& popup = object.AddComponent<PopupType>();
        popup.m_animator = &animation;
        popup.m_appearAnimation = std::move(appear);
        popup.m_disappearAnimation = std::move(disappear);
        object.SetActive(true);
        return popup;
    }

    Popup& MakeAnimatedPopup(const std::string& name) {
        return MakePopup(name, ScaleClip(name + "Appear", kAppear),
                         ScaleClip(name + "Disappear", kDisappear));
    }

    // An animated popup, opened and done appearing.
    Popup& ShownPopup(const std::string& name) {
        Popup& popup = MakeAnimatedPopup(name);
        manager->OpenPopup(popup, false);
        UntilIdle();
        return popup;
    }

    static float ContentScale(const Popup& popup) { return popup.m_animator->transform().localScale().x; }

    // Frames of real time until the manager is idle, at most `seconds`.
    void UntilIdle(float seconds = 1.0f) {
        for (float waited = 0.0f; manager->PopupActing() && waited < seconds; waited += kFrame) {
            Frames(1);
        }
    }

    PopupManager* manager = nullptr;
};

}  // namespace testsupport
