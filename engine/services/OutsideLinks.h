#pragma once

#include <string>
#include <string_view>

namespace engine {

// Opens addresses outside the game (the maker's pages, the store's page):
// the one way the game hands an address to another program. Only a plain
// web address is handed on; anything else is refused and logged, since the
// address comes from configuration. The running implementation is local
// (LocalOutsideLinks).
class OutsideLinks {
public:
    virtual ~OutsideLinks() = default;

    // True when `address` (blanks around it dropped) was handed on.
    bool Open(std::string_view address);

    // Whether `text` is an address another program may be handed: http or
    // https, a host, and no blanks or control characters that could split it.
    static bool IsWebAddress(std::string_view text);
    // `text` with each control character written as \xNN, so a refused
    // address cannot forge or break a log line.
    static std::string Printable(std::string_view text);

    // The implementation in use; the local one unless another was installed.
    static OutsideLinks& Current();
    // Installs `links` (nullptr: back to the local one). The caller keeps it alive.
    static void Use(OutsideLinks* links);

protected:
    // `address` is a web address.
    virtual void OpenWebAddress(const std::string& address) = 0;
};

}  // namespace engine
