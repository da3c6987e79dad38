#pragma once

#include "engine/platform/Platform.h"

namespace engine {

// Whether the platform still has its GL context. GPU objects freed after the
// window went away went with it, so their owners skip the delete calls then.
inline bool GlContextExists() {
    const Platform* platform = Platform::Current();
    return platform != nullptr && platform->HasGraphics();
}

}  // namespace engine
