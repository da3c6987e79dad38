#pragma once

#include "content/visuals/SunAndSky.h"
#include "engine/render/Mesh.h"

namespace content {

// The dome's size and shape. Its radius stays inside the race camera's far
// clip (175 m) with room for the camera's place behind the kayak, and reaches
// the haze's end, where every object has faded into the horizon's colour.
struct SkyDomeShape {
    float radius = 160.0f;
    int segments = 96;           // around
    int rings = 28;              // from just below the horizon to the top
    float belowHorizon = 0.06f;  // radians below the horizon the dome reaches
};

// A dome seen from inside, coloured per vertex: the haze at the horizon, the
// landscape's sky overhead, soft clouds in between. The clouds are a fixed
// pattern per landscape: building a dome draws on no random stream.
engine::Mesh SkyDomeMesh(const LandscapeLook& look, float cloudSeed, const SkyDomeShape& shape = {});

// The "Sky" object of a level: the dome, drawn last of the opaque objects, unlit and without haze,
// travelling with the kayak.
void BuildSky(const LandscapeLook& look);

}  // namespace content
