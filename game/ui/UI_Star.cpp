/*
 * Fills in one star's limit as a time and switches it between two looks, lit and unlit. Both looks
 * go through ShowLook, which skips parts the scene left unset.
 */
#include "game/ui/UI_Star.h"

#include "game/ui/Formatting.h"

void UI_Star::SetActive(bool active) {
    if (m_content) {
        m_content->SetActive(active);
    }
}

void UI_Star::Initialize(float score, bool achieved) {
    if (m_textScore) {
        m_textScore->SetText(Formatting::GetTimeAsString(score));
    }
    if (achieved) {
        ShowAchieved();
    } else {
        ShowUnachieved();
    }
}

void UI_Star::ShowAchieved() {
    ShowLook(true, m_achievedTextColor);
}

void UI_Star::ShowUnachieved() {
    ShowLook(false, m_unachievedTextColor);
}

void UI_Star::AchievedFX() {
    if (m_achievedParticle) {
        m_achievedParticle->Stop();
        m_achievedParticle->Play();
    }
}

// The two objects get opposite states on each call, so the look shown before never lingers beside
// the new one.
void UI_Star::ShowLook(bool achieved, const engine::Color& textColor) {
    if (m_starAchieved) {
        m_starAchieved->SetActive(achieved);
    }
    if (m_starUnachieved) {
        m_starUnachieved->SetActive(!achieved);
    }
    if (m_textScore) {
        m_textScore->color = textColor;
    }
}
