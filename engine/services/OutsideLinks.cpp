/*
 * Checks an address, then passes it trimmed to the installed implementation through
 * OpenWebAddress, so Open hands on only what passed IsWebAddress. Refused text reaches the log
 * through Printable.
 */
#include "engine/services/OutsideLinks.h"

#include "base/settings/ConfigFile.h"
#include "engine/core/Log.h"
#include "engine/services/LocalOutsideLinks.h"
#include "engine/services/ServiceSlot.h"

namespace engine {

namespace {

using Slot = ServiceSlot<OutsideLinks, LocalOutsideLinks>;

}  // namespace

bool OutsideLinks::Open(std::string_view address) {
    if (!IsWebAddress(address)) {
        Log::Warning("Not opening '" + Printable(address) + "': it is not an http or https address");
        return false;
    }
    OpenWebAddress(std::string(base::ConfigFile::Trimmed(address)));
    return true;
}

bool OutsideLinks::IsWebAddress(std::string_view text) {
    text = base::ConfigFile::Trimmed(text);
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Compared as unsigned, since a signed char would make UTF-8 bytes negative and so refuse
        // them as control characters.
        if (byte <= 0x20 || byte == 0x7F) {
            return false;
        }
    }
    for (std::string_view scheme : {"https://", "http://"}) {
        if (text.starts_with(scheme) && text.size() > scheme.size() && text[scheme.size()] != '/') {
            return true;
        }
    }
    return false;
}

std::string OutsideLinks::Printable(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string printable;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            // The two hex digits are the byte's halves: a newline, 0x0A, becomes \x0a.
            printable += {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
        } else {
            printable += c;
        }
    }
    return printable;
}

OutsideLinks& OutsideLinks::Current() {
    return Slot::Current();
}

void OutsideLinks::Use(OutsideLinks* links) {
    Slot::Use(links);
}

}  // namespace engine
