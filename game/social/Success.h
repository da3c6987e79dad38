#pragma once

#include <string>
#include <utility>

#include "engine/json/Json.h"

namespace QuillSocial {

// The good result of a request to the social service. Callers read members
// of `data`; a status probe's success carries neither member.
class Success {
public:
    Success() = default;
    explicit Success(std::string text) : message(std::move(text)) {}
    explicit Success(const char* text) : Success(std::string(text)) {}
    explicit Success(engine::Json answer) : message(answer.Dump()), data(std::move(answer)) {}

    std::string message;  // the answer as compact JSON when made from it; else the text given, or empty
    engine::Json data;    // the parsed answer; null when none
};

}  // namespace QuillSocial
