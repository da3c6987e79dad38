/*
 * Chooses whether a scene change runs at once or behind the loading curtain.
 */
#pragma once

enum class LoadingStyle { Instant = 0, LoadingScreen = 1 };
