/*
 * Runs Redis commands over hiredis connections borrowed from an idle pool. The forms of Run end in
 * RunOn, which sends a batch at once, reads one reply for each command and gives the connection
 * back. A broken connection is replaced and the batch sent again once, while an error answered by
 * Redis becomes a RedisRefusal, on which the script form relies to notice a script that is not
 * loaded. Replies are copied into RedisReply values, so nothing of hiredis's memory outlives the
 * call.
 */
#include "server/RedisPool.h"

#include <hiredis/hiredis.h>

#include <charconv>

namespace social {

namespace {

// A command that waits longer than this for Redis has lost it.
constexpr timeval kTimeout{2, 0};

// The whole text must be a number that fits an int: "", "12x" and an overflowing value all give
// nullopt.
std::optional<int> NumberIn(std::string_view text) {
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return number;
}

// Recurses into arrays, so nested script answers keep their shape. Nil, error and other types
// leave the kind a new RedisReply starts with.
RedisReply Copy(const redisReply& reply) {
    RedisReply copy;
    switch (reply.type) {
        case REDIS_REPLY_INTEGER:
            copy.kind = RedisReply::Kind::Integer;
            copy.integer = reply.integer;
            break;
        case REDIS_REPLY_STRING:
        case REDIS_REPLY_STATUS:
            copy.kind = RedisReply::Kind::Text;
            copy.text.assign(reply.str, reply.len);
            break;
        case REDIS_REPLY_ARRAY:
            copy.kind = RedisReply::Kind::Array;
            copy.elements.reserve(reply.elements);
            for (size_t i = 0; i < reply.elements; ++i) {
                copy.elements.push_back(Copy(*reply.element[i]));
            }
            break;
        default:
            break;
    }
    return copy;
}

// Passes lengths along with the pointers, so words may hold spaces or zero bytes. hiredis formats
// the command into its own output buffer during the call, so the local vectors need not outlive
// it.
void Append(redisContext& context, const RedisPool::Command& command) {
    std::vector<const char*> words;
    std::vector<size_t> lengths;
    for (const std::string& word : command) {
        words.push_back(word.data());
        lengths.push_back(word.size());
    }
    redisAppendCommandArgv(&context, static_cast<int>(words.size()), words.data(), lengths.data());
}

}  // namespace

void RedisPool::ContextFree::operator()(redisContext* context) const {
    redisFree(context);
}

std::optional<RedisPool::Address> RedisPool::ParseUrl(std::string_view url) {
    constexpr std::string_view kScheme = "redis://";
    if (!url.starts_with(kScheme)) {
        return std::nullopt;
    }
    url.remove_prefix(kScheme.size());
    Address address;
    if (const size_t slash = url.find('/'); slash != std::string_view::npos) {
        const std::optional<int> database = NumberIn(url.substr(slash + 1));
        if (!database || *database < 0) {
            return std::nullopt;
        }
        address.database = *database;
        url = url.substr(0, slash);
    }
    if (const size_t colon = url.rfind(':'); colon != std::string_view::npos) {
        const std::optional<int> port = NumberIn(url.substr(colon + 1));
        if (!port || *port < 1 || *port > 65535) {
            return std::nullopt;
        }
        address.port = *port;
        url = url.substr(0, colon);
    }
    if (url.empty() || url.find('@') != std::string_view::npos) {
        return std::nullopt;
    }
    address.host = std::string(url);
    return address;
}

RedisPool::RedisPool(const std::string& url, int connections)
    : m_address([&] {
          std::optional<Address> address = ParseUrl(url);
          if (!address) {
              throw RedisError("The Redis URL needs the form redis://host:port/database");
          }
          return *address;
      }()),
      m_idle(connections) {
    // Connecting here makes a wrong address or an unreachable Redis fail the construction instead
    // of the first command.
    m_idle.Add(Connect());
}

RedisPool::~RedisPool() = default;

// A kept connection may have broken while it was idle (Redis restarted, say):
// then the other idle ones are likely broken too, and the commands are sent
// once more on a new connection. Every command the
// service sends may be repeated: keeping the better time twice keeps it once.
std::vector<RedisReply> RedisPool::Run(const std::vector<Command>& commands) {
    try {
        return RunOn(m_idle.Take([this] { return Connect(); }), commands);
    } catch (const BrokenConnection&) {
        m_idle.DropIdle();
        try {
            return RunOn(m_idle.Take([this] { return Connect(); }), commands);
        } catch (const BrokenConnection& again) {
            throw RedisError(std::string("Redis: the connection broke: ") + again.what());
        }
    }
}

std::vector<RedisReply> RedisPool::RunOn(Context context, const std::vector<Command>& commands) {
    for (const Command& command : commands) {
        Append(*context, command);
    }
    std::vector<RedisReply> replies;
    replies.reserve(commands.size());
    std::string refusal;
    // Replies are read to the last even after an error, since one left unread would be taken as
    // the answer to the next borrower's command.
    for (size_t i = 0; i < commands.size(); ++i) {
        void* raw = nullptr;
        if (redisGetReply(context.get(), &raw) != REDIS_OK) {
            // The reason is copied first because errstr lives inside the context that reset frees.
            const std::string reason = context->errstr;
            context.reset();
            m_idle.Drop();
            throw BrokenConnection(reason);
        }
        std::unique_ptr<redisReply, decltype(&freeReplyObject)> reply(static_cast<redisReply*>(raw),
                                                                      freeReplyObject);
        // Only the first error is reported; the commands after it in the batch have still run.
        if (reply->type == REDIS_REPLY_ERROR && refusal.empty()) {
            refusal.assign(reply->str, reply->len);
        }
        replies.push_back(Copy(*reply));
    }
    // Given back before the throw: a refusal leaves the connection in step and fit for reuse.
    m_idle.Give(std::move(context));
    if (!refusal.empty()) {
        throw RedisRefusal(refusal);
    }
    return replies;
}

RedisReply RedisPool::Run(const Command& command) {
    return std::move(Run(std::vector<Command>{command}).front());
}

// Only builds the command, so that calls can be batched. Such a batch lacks the fallback to EVAL,
// so its caller must load the script beforehand.
RedisPool::Command RedisPool::ScriptCall(const RedisScript& script, const std::vector<std::string>& keys,
                                         const std::vector<std::string>& args) {
    // The number of keys tells Redis where KEYS ends and ARGV begins among the words that follow.
    Command command = {"EVALSHA", script.Digest(), std::to_string(keys.size())};
    command.insert(command.end(), keys.begin(), keys.end());
    command.insert(command.end(), args.begin(), args.end());
    return command;
}

RedisReply RedisPool::Run(const RedisScript& script, const std::vector<std::string>& keys,
                          const std::vector<std::string>& args) {
    Command command = ScriptCall(script, keys, args);
    try {
        return Run(command);
    } catch (const RedisRefusal& refusal) {
        if (!refusal.Reply().starts_with("NOSCRIPT")) {
            throw;
        }
    }
    // EVAL takes the same words after the script, so only the first two change. It also leaves the
    // script cached in Redis, and later calls by digest succeed.
    command[0] = "EVAL";
    command[1] = script.Text();
    return Run(command);
}

RedisPool::Context RedisPool::Connect() const {
    Context context(redisConnectWithTimeout(m_address.host.c_str(), m_address.port, kTimeout));
    // hiredis returns null when it cannot allocate a context, and otherwise reports a failure in
    // err.
    if (!context || context->err != 0) {
        throw RedisError("Cannot connect to Redis at " + m_address.host + ":" +
                         std::to_string(m_address.port) + ": " +
                         (context ? context->errstr : "out of memory"));
    }
    // The timeout given on connecting covers only that step; this one bounds the later reads and
    // writes.
    redisSetTimeout(context.get(), kTimeout);
    // The selected database belongs to the connection and starts at 0, so each new connection has
    // to choose it again.
    if (m_address.database != 0) {
        std::unique_ptr<redisReply, decltype(&freeReplyObject)> selected(
            static_cast<redisReply*>(redisCommand(context.get(), "SELECT %d", m_address.database)),
            freeReplyObject);
        if (!selected || selected->type == REDIS_REPLY_ERROR) {
            throw RedisError("Redis cannot select database " + std::to_string(m_address.database));
        }
    }
    return context;
}

}  // namespace social
