/*
 * Current returns the installed service or, while that is null, a static LocalAdvertising built on
 * the first call to Current.
 */
#include "engine/services/Advertising.h"

#include "engine/services/LocalAdvertising.h"

namespace engine {

namespace {

Advertising* g_installed = nullptr;

}  // namespace

Advertising& Advertising::Current() {
    static LocalAdvertising local;
    return g_installed ? *g_installed : local;
}

void Advertising::Use(Advertising* service) {
    g_installed = service;
}

}  // namespace engine
