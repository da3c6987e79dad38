#include "engine/platform/HeadlessPlatform.h"

#include "engine/core/Application.h"
#include "engine/core/Screen.h"

namespace engine {

HeadlessPlatform::HeadlessPlatform(int width, int height) { Screen::SetSize(width, height); }

bool HeadlessPlatform::PumpEvents() { return !Application::IsQuitRequested(); }

}  // namespace engine
