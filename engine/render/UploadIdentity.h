#pragma once

#include <atomic>
#include <cstdint>

namespace engine {

// Tells the renderer's GPU copies apart: every construction and every copy
// of an owner gets a new number, so a cache that finds an object at an
// address it has seen before can tell whether it is still the same object.
class UploadIdentity {
public:
    UploadIdentity() : m_value(Next()) {}
    UploadIdentity(const UploadIdentity&) : m_value(Next()) {}
    UploadIdentity& operator=(const UploadIdentity&) {
        m_value = Next();
        return *this;
    }

    uint64_t value() const { return m_value; }

private:
    static uint64_t Next() {
        static std::atomic<uint64_t> counter{0};
        return ++counter;
    }

    uint64_t m_value;
};

}  // namespace engine
