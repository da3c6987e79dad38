/*
 * Remembers the platform constructed last in one shared pointer, which only that same platform's
 * destructor clears.
 */
#include "engine/platform/Platform.h"

namespace engine {

namespace {

Platform* g_current = nullptr;

}  // namespace

Platform::Platform() {
    g_current = this;
}

Platform::~Platform() {
    if (g_current == this) {
        g_current = nullptr;
    }
}

Platform* Platform::Current() {
    return g_current;
}

}  // namespace engine
