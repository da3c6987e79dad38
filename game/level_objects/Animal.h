#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Sequence.h"

// A decorative animal that plays random clips of one kind, one after the
// other, for as long as it exists.
class Animal : public engine::Behaviour {
public:
    enum class AnimationType { Idle = 0, Sleep = 1, Eat = 2, Walk = 3, Swim = 4 };

    // The animation player arrives with the presentation; until then a clip
    // is its name and its length in seconds of game time.
    struct Clip {
        std::string Name;
        float Length = 1.0f;
    };

    void Start() override;

    const std::string& PlayingClip() const { return m_playingClip; }
    int ClipsPlayed() const { return m_clipsPlayed; }

    AnimationType m_type = AnimationType::Idle;
    std::vector<Clip> m_clipIdle;
    std::vector<Clip> m_clipSleep;
    std::vector<Clip> m_clipEat;
    std::vector<Clip> m_clipWalk;
    std::vector<Clip> m_clipSwim;

private:
    const std::vector<Clip>* ClipsOfType() const;
    engine::Sequence PlayRandomClips(const std::vector<Clip>& clips);

    std::string m_playingClip;
    int m_clipsPlayed = 0;
};
