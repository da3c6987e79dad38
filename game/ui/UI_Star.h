#pragma once

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Text.h"

// One star of a level: its time limit under a lit or an unlit star. The
// level end sequence and the map's level popup drive it.
class UI_Star : public engine::Component {
public:
    // Shows or hides the star's whole content.
    void SetActive(bool active);
    // `score` is the star's limit in seconds, shown as a time.
    void Initialize(float score, bool achieved);
    void ShowAchieved();
    void ShowUnachieved();
    // The burst as the star lights up.
    void AchievedFX();

    // Scene data.
    engine::Ref<engine::GameObject> m_content;
    engine::Ref<engine::GameObject> m_starAchieved;
    engine::Ref<engine::GameObject> m_starUnachieved;
    engine::Ref<engine::Text> m_textScore;
    engine::Color m_achievedTextColor;
    engine::Color m_unachievedTextColor;
    // Its default clip is the burst.
    engine::Ref<engine::Animation> m_achievedParticle;

private:
    void ShowLook(bool achieved, const engine::Color& textColor);
};
