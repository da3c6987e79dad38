// The JSON reader on any text: it gives a value or says why not; it refuses
// every text that is not JSON as a whole; and a value it gives writes out as
// text that reads back as the same value.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/Json.h"
#include "fuzz/FuzzCheck.h"

namespace {

// JSON text holds no control character outside its whitespace (tab, line
// feed, carriage return): in strings they must be escaped. So a text with
// another one, a NUL byte say, is not JSON wherever the byte stands.
bool HoldsOnlyJsonCharacters(std::string_view text) {
    return std::none_of(text.begin(), text.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r';
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const std::string_view text = fuzz::AsText(data, size);
    const std::optional<engine::Json> value = engine::Json::Parse(text, error);
    if (!value) {
        fuzz::Require(!error.empty(), "a refused text comes with the reason");
        return 0;
    }
    fuzz::Require(HoldsOnlyJsonCharacters(text),
                  "a text with a raw control character is refused");
    const std::string written = value->Dump();
    const std::optional<engine::Json> reread = engine::Json::Parse(written, error);
    fuzz::Require(reread.has_value(), "the written form of a value reads back");
    fuzz::Require(reread->Dump() == written, "the written form reads back as the same value");
    return 0;
}
