#pragma once

namespace content {

// A sun, soft three-colour ambient light and a light haze in the distance.
void BuildSunAndSky();

}  // namespace content
