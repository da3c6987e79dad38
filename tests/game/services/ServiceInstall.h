#pragma once

namespace testsupport {

// Installs `service` as the running one for as long as this lives, then the
// local default again, so that no test leaves its service to the next.
template <class Interface>
class ServiceInstall {
public:
    explicit ServiceInstall(Interface& service) { Interface::Use(&service); }
    ~ServiceInstall() { Interface::Use(nullptr); }
    ServiceInstall(const ServiceInstall&) = delete;
    ServiceInstall& operator=(const ServiceInstall&) = delete;
};

}  // namespace testsupport
