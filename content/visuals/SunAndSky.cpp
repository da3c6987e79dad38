#include "content/visuals/SunAndSky.h"

#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"

namespace content {

void BuildSunAndSky() {
    engine::GameObject& sun = engine::GameObject::Create("Sun");
    sun.transform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    sun.AddComponent<engine::Light>();
    engine::RenderSettings& sky = engine::RenderSettings::Current();
    sky.ambientSkyColor = {0.55f, 0.65f, 0.80f, 1.0f};
    sky.ambientEquatorColor = {0.40f, 0.45f, 0.45f, 1.0f};
    sky.ambientGroundColor = {0.25f, 0.22f, 0.18f, 1.0f};
    sky.fog = true;
    sky.fogColor = {0.62f, 0.76f, 0.88f, 1.0f};
    sky.fogStartDistance = 40.0f;
    sky.fogEndDistance = 160.0f;
}

}  // namespace content
