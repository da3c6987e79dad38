#pragma once

#include "game/flow/SingletonBehaviour.h"

namespace QuillSocial {

// The service client's one-instance base, the game's own under the client's
// name: the first instance takes the slot, a later one destroys its object.
template <class T>
using Singleton = SingletonBehaviour<T>;

}  // namespace QuillSocial
