#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What a script's `tap` names: a chain of links `A/B/C`, each matching an
// element below the one the link before it matched, at any depth.
//
//   NAME          an object's name, or the type name of one of its
//                 components ("Button", "Popup_Pause")
//   NAME[i]       the i-th match in screen order, top-left first, from 1
//   NAME=TEXT     only where the element's own text, or a text below it,
//                 equals TEXT once both are trimmed
//   NAME[i]=TEXT  both
//
// '/' always separates links, so neither a name nor a text can hold one.
struct TapTarget {
    struct Link {
        std::string name;
        int index = 0;  // 0: any match
        std::optional<std::string> text;
    };

    std::vector<Link> links;
    std::string source;  // as written, for messages

    // nullopt, with `error` saying what is wrong, when `text` is not a chain.
    static std::optional<TapTarget> Parse(std::string_view text, std::string& error);
    // Without blanks (spaces, tabs, line ends) at either end: how a link's
    // text and an element's text are compared.
    static std::string_view Trim(std::string_view text);
};

}  // namespace engine
