#pragma once

#include <stdexcept>
#include <string>

namespace social {

// A request the service turns down: the HTTP status and the "message" of the
// answer. Thrown by the endpoints and caught in one place, which answers it.
class RequestError : public std::runtime_error {
public:
    RequestError(int status, const std::string& message) : std::runtime_error(message), m_status(status) {}

    static RequestError BadInput(const std::string& message) { return {400, message}; }
    static RequestError UnknownPlayer() { return {403, "No player has this uuid"}; }
    static RequestError NotFound(const std::string& message) { return {404, message}; }

    int Status() const { return m_status; }

private:
    int m_status;
};

}  // namespace social
