#pragma once

#include "game/flow/SingletonBehaviour.h"

// The online service's base; behaves exactly as SingletonBehaviour.
template <class T>
using Singleton = SingletonBehaviour<T>;
