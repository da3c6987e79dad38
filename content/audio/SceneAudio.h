#pragma once

#include "content/levels/LevelDescription.h"

namespace content {

// The sound of each scene: its audio manager with the game's effects, its
// ambience and music, and in a level the sounds placed along the river and
// on the hazards. Sound never touches the simulation or the game's random
// stream, so a scene's race is the same with it or without it.
class SceneAudio {
public:
    // In the start-up scene: the music player that survives every scene
    // change, and the start of the background synthesis.
    static void BuildMusicPlayer();
    // The map: the game's song and a light ambience.
    static void BuildMap();
    // A level or the tutorial, after the level builder made its objects.
    static void BuildLevel(const LevelDescription& level);

private:
    static void BuildManager(int landscape);
    static void PlaceRiverSources(const LevelDescription& level);
    static void DressKayak();
    static void DressHazards();
    static void DressFinish();
};

}  // namespace content
