/*
 * Turns the text of a tap target into a chain of links. The trimmed text is stored, then cut at
 * each '/', and each piece is read from left to right: name, optional index, optional text. The
 * first bad piece ends the parse with its message, so a caller gets a whole chain or none.
 */
#include "engine/input/TapTarget.h"

#include <charconv>

namespace engine {

namespace {

// "[i]" at the start of `rest`, taken off it; false when it is malformed.
bool TakeIndex(std::string_view& rest, int& index) {
    const size_t close = rest.find(']');
    if (close == std::string_view::npos) {
        return false;
    }
    const std::string_view digits = rest.substr(1, close - 1);
    auto [end, problem] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    rest.remove_prefix(close + 1);
    // Parsing must stop exactly at the ']', so "[2x]" and "[ 2]" fail, as do "[]", "[0]" and a
    // number too large for int.
    return problem == std::errc{} && end == digits.data() + digits.size() && index >= 1;
}

std::optional<TapTarget::Link> ParseLink(std::string_view text, std::string& error) {
    TapTarget::Link link;
    // Whichever sign comes first ends the name, so in "Button=Buy [2]" the bracket belongs to the
    // text.
    const size_t nameEnd = text.find_first_of("[=");
    link.name = std::string(TapTarget::Trim(text.substr(0, nameEnd)));
    std::string_view rest = nameEnd == std::string_view::npos ? std::string_view() : text.substr(nameEnd);
    if (link.name.empty()) {
        error = "each link needs a name (an object's name or a component type)";
        return std::nullopt;
    }
    if (!rest.empty() && rest.front() == '[' && !TakeIndex(rest, link.index)) {
        error = "'" + link.name + "[...]' needs a whole number from 1, as in " + link.name + "[2]";
        return std::nullopt;
    }
    if (!rest.empty() && rest.front() == '=') {
        // "Button=" stores an empty text, which differs from no text at all.
        link.text = std::string(TapTarget::Trim(rest.substr(1)));
        rest = {};
    }
    // Catches leftovers after the index: in "Button[2] =Resume" the blank before '=' makes the
    // rest unexpected.
    if (!TapTarget::Trim(rest).empty()) {
        error = "unexpected '" + std::string(rest) + "' after '" + link.name + "'";
        return std::nullopt;
    }
    return link;
}

}  // namespace

std::string_view TapTarget::Trim(std::string_view text) {
    constexpr const char* kBlanks = " \t\r\n";
    const size_t start = text.find_first_not_of(kBlanks);
    if (start == std::string_view::npos) {
        return {};
    }
    return text.substr(start, text.find_last_not_of(kBlanks) - start + 1);
}

std::optional<TapTarget> TapTarget::Parse(std::string_view text, std::string& error) {
    TapTarget target;
    target.source = std::string(Trim(text));
    if (target.source.empty()) {
        error = "'tap' needs a target, as in Popup_Pause/Button=Resume";
        return std::nullopt;
    }
    std::string_view rest = target.source;
    while (true) {
        const size_t slash = rest.find('/');
        // Without a slash this takes all that is left. "A//B" and "A/" give an empty piece,
        // refused for want of a name.
        std::optional<Link> link = ParseLink(rest.substr(0, slash), error);
        if (!link) {
            return std::nullopt;
        }
        target.links.push_back(std::move(*link));
        if (slash == std::string_view::npos) {
            return target;
        }
        rest.remove_prefix(slash + 1);
    }
}

}  // namespace engine
