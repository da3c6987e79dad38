#pragma once

#include "engine/core/SingletonBehaviour.h"

namespace QuillSocial {

// The service client's one-instance base: the engine's SingletonBehaviour
// under the client's name. The first instance takes the slot, a later one
// destroys its object.
template <class T>
using Singleton = engine::SingletonBehaviour<T>;

}  // namespace QuillSocial
