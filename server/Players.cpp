/*
 * Formats players' names and looks up a single name through the lookup for many.
 */
#include "server/Players.h"

#include <cstdio>

namespace social {

std::string PlayerName::Username() const {
    return nick + "#" + discriminator;
}

std::string PlayerName::DiscriminatorText(int discriminator) {
    char text[12];
    // Pads with zeros: 42 becomes "0042".
    std::snprintf(text, sizeof(text), "%04d", discriminator);
    return text;
}

PlayerName Players::Name(UserId user) const {
    return Names({user}).front();
}

}  // namespace social
