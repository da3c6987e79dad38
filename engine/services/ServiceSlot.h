#pragma once

namespace engine {

// Where a platform service's running implementation is installed. Each
// service's Current() and Use() read and write its slot; while nothing is
// installed, Current() is the service's local implementation, made on first
// use.
template <class Service, class Local>
class ServiceSlot {
public:
    static Service& Current() {
        static Local local;
        return s_installed != nullptr ? *s_installed : local;
    }
    // `service` (nullptr: back to the local one). The caller keeps it alive.
    static void Use(Service* service) { s_installed = service; }

private:
    static inline Service* s_installed = nullptr;
};

}  // namespace engine
