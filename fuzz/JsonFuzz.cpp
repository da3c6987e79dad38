// The JSON reader on any text: it gives a value or says why not, and a value
// it gives writes out as text that reads back as the same value.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/json/Json.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const std::optional<engine::Json> value = engine::Json::Parse(fuzz::AsText(data, size), error);
    if (!value) {
        fuzz::Require(!error.empty(), "a refused text comes with the reason");
        return 0;
    }
    const std::string written = value->Dump();
    const std::optional<engine::Json> reread = engine::Json::Parse(written, error);
    fuzz::Require(reread.has_value(), "the written form of a value reads back");
    fuzz::Require(reread->Dump() == written, "the written form reads back as the same value");
    return 0;
}
