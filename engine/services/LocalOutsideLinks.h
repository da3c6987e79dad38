#pragma once

#include <vector>

#include "engine/services/OutsideLinks.h"

namespace engine {

// The links of desktop builds: each address is logged and kept in Opened(),
// then handed to the platform, whose window opens it in the system browser
// (a headless run has no browser: there the log line and the list are all).
// A test with a real window that must not start a browser keeps the
// addresses only.
class LocalOutsideLinks : public OutsideLinks {
public:
    explicit LocalOutsideLinks(bool handsToPlatform = true) : m_handsToPlatform(handsToPlatform) {}

    // Every address handed on, in order.
    const std::vector<std::string>& Opened() const { return m_opened; }

protected:
    void OpenWebAddress(const std::string& address) override;

private:
    bool m_handsToPlatform;
    std::vector<std::string> m_opened;
};

}  // namespace engine
