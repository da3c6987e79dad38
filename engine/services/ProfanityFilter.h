#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The platform's filter of disallowed words in names players choose, shared
// by the game and the social service so both refuse the same names. A word
// matches anywhere in the text, ignoring ASCII letter case.
class ProfanityFilter {
public:
    static bool ContainsProfanity(std::string_view text);
    // The disallowed words found in `text`, each once, in the filter's own
    // order (not their order in the text); allocates.
    static std::vector<std::string> DetectProfanity(std::string_view text);
};

}  // namespace engine
