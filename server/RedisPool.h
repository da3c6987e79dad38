#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "server/IdlePool.h"
#include "server/RedisScript.h"
#include "server/Store.h"

struct redisContext;

namespace social {

// A fault of Redis: it cannot be reached, or it refused a command.
class RedisError : public StoreError {
public:
    using StoreError::StoreError;
};

// Redis answered a command with an error.
class RedisRefusal : public RedisError {
public:
    explicit RedisRefusal(const std::string& reply)
        : RedisError("Redis refused a command: " + reply), m_reply(reply) {}

    // The error as Redis wrote it ("NOSCRIPT No matching script...").
    const std::string& Reply() const { return m_reply; }

private:
    std::string m_reply;
};

// One answer of Redis, copied out of the client library's reply.
struct RedisReply {
    enum class Kind { Nil, Integer, Text, Array };
    Kind kind = Kind::Nil;
    long long integer = 0;
    std::string text;  // a bulk or status text
    std::vector<RedisReply> elements;
};

// Connections to one Redis server (Debian's libhiredis), opened as requests
// need them up to `connections` and kept; a request waits when all are busy.
// A connection that broke is dropped and the next request opens a new one.
// Safe from any thread.
class RedisPool {
public:
    struct Address {
        std::string host;
        int port = 6379;
        int database = 0;
    };
    using Command = std::vector<std::string>;

    // `redis://host[:port][/database]`; nullopt when the text is not one.
    static std::optional<Address> ParseUrl(std::string_view url);

    // Connects once at once, so that an unreachable Redis is reported at
    // start; throws RedisError saying why.
    RedisPool(const std::string& url, int connections);
    ~RedisPool();
    RedisPool(const RedisPool&) = delete;
    RedisPool& operator=(const RedisPool&) = delete;

    // Sends `commands` at once on one connection and returns their replies in
    // order. Throws RedisError when the connection fails or any reply is an
    // error.
    std::vector<RedisReply> Run(const std::vector<Command>& commands);
    RedisReply Run(const Command& command);
    // Runs `script` on `keys` with `args`: by its digest, and by its whole
    // text only when Redis does not hold it yet (first use, or Redis
    // restarted), which makes Redis hold it again.
    RedisReply Run(const RedisScript& script, const std::vector<std::string>& keys,
                   const std::vector<std::string>& args);
    // The EVALSHA command of `script` on `keys` with `args`, for sending
    // with others at once after the script is loaded (SCRIPT LOAD).
    static Command ScriptCall(const RedisScript& script, const std::vector<std::string>& keys,
                              const std::vector<std::string>& args);

private:
    struct ContextFree {
        void operator()(redisContext* context) const;
    };
    using Context = std::unique_ptr<redisContext, ContextFree>;

    struct BrokenConnection : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    std::vector<RedisReply> RunOn(Context context, const std::vector<Command>& commands);
    Context Connect() const;

    const Address m_address;
    IdlePool<Context> m_idle;
};

}  // namespace social
