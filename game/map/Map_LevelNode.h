#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/WorldTapTarget.h"
#include "game/audio/AudioClipData.h"
#include "game/environment/VFX.h"
#include "game/progress/LevelData.h"

class Map_StarGate;

// One level on the map: a tappable 3D object (its collider takes the taps
// that the map's tap ray cast hands it) showing the level's number, whether
// it is locked, and the stars of the stored best time. A node behind a star
// gate writes the gate's requirement into its level when it wakes, so set
// the fields on an inactive object and then activate it.
class Map_LevelNode : public engine::Behaviour, public engine::IWorldTapTarget {
public:
    void Awake() override;

    // Decides locked or open for this visit and shows it; the manager calls it
    // when the map starts.
    void Initialize();
    // Looks locked; the decision made by Initialize stays.
    void Lock();
    // Looks open, with the unlock effect and sound.
    void OnUnlock();
    // A press and release over the node's collider.
    void OnTapped();

    bool IsLocked() const { return m_isLocked; }

    engine::Ref<LevelData> m_levelData;
    engine::Ref<engine::TextMesh> m_levelText;
    engine::Ref<engine::GameObject> m_contentUnlocked;
    engine::Ref<engine::GameObject> m_contentLocked;
    engine::Ref<engine::GameObject> m_star1;
    engine::Ref<engine::GameObject> m_star2;
    engine::Ref<engine::GameObject> m_star3;
    engine::Ref<Map_StarGate> m_starGate;
    engine::Ref<VFX> m_unlockVFX;
    AudioClipData m_buttonAudio;
    AudioClipData m_buttonAudioLocked;

private:
    bool DecideLocked() const;
    void ShowLocked(bool locked);
    void ShowStars();
    void OpenLevel();

    bool m_isLocked = false;
};
