/*
 * Names an entry's kind for listings, adding the element count for arrays, so a FloatArray of
 * length 3 gives "float[3]"; a number outside the enum gives "unknown".
 */
#include "engine/store/StoreEntry.h"

namespace engine {

std::string StoreEntry::KindName() const {
    switch (kind) {
        case StoreValueKind::Text:
            return "text";
        case StoreValueKind::Int:
            return "int";
        case StoreValueKind::Float:
            return "float";
        case StoreValueKind::FloatArray:
            return "float[" + std::to_string(length) + "]";
        case StoreValueKind::Vector3Array:
            return "vector3[" + std::to_string(length) + "]";
    }
    return "unknown";
}

}  // namespace engine
