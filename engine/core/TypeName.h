#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// Readable name of an object's dynamic type ("Player", "engine::Transform"),
// for log lines. Not for hot paths: it allocates.
std::string TypeName(const std::type_info& type);

template <class T>
std::string TypeName(const T& object) {
    return TypeName(typeid(object));
}

}  // namespace engine
