#include "tests/server/ServiceStand.h"

#include <httplib.h>

#include "server/ServiceLog.h"
#include "tests/server/TestPostgres.h"
#include "tests/server/TestRedis.h"

namespace servertest {

namespace {

// Generous limits, so that only tests of the limits meet them.
social::ServiceConfig BaseConfig(StoreKind kind, const std::filesystem::path& folder) {
    social::ServiceConfig config;
    config.port = 0;
    config.dataDir = folder / "data";
    config.databaseUrl = kind == StoreKind::Sqlite ? std::string() : TestPostgres::Get().NewDatabase();
    config.redisUrl = kind == StoreKind::ScaledOut ? TestRedis::Get().NewDatabase() : std::string();
    config.threads = 16;
    config.uuidRate = 0.0;
    config.addressRate = 0.0;
    return config;
}

HttpAnswer AnswerOf(const httplib::Result& result) {
    HttpAnswer answer;
    if (!result) {
        return answer;
    }
    answer.status = result->status;
    answer.body = result->body;
    std::string error;
    answer.json = engine::Json::Parse(answer.body, error).value_or(engine::Json());
    return answer;
}

}  // namespace

ServiceStand::ServiceStand(StoreKind kind, const Tuning& tune)
    : m_config(BaseConfig(kind, m_folder.path())),
      m_log(std::make_shared<std::vector<std::string>>()),
      m_logMutex(std::make_shared<std::mutex>()) {
    if (tune) {
        tune(m_config);
    }
    social::ServiceLog::SetSink([log = m_log, mutex = m_logMutex](std::string_view line) {
        std::lock_guard lock(*mutex);
        log->emplace_back(line);
    });
    try {
        Start();
    } catch (...) {
        social::ServiceLog::SetSink({});
        throw;
    }
}

ServiceStand::~ServiceStand() {
    Shutdown();
    social::ServiceLog::SetSink({});
}

HttpAnswer ServiceStand::Post(const std::string& path, const std::string& body) const {
    httplib::Client client("127.0.0.1", Port());
    client.set_read_timeout(20, 0);
    return AnswerOf(client.Post(path.c_str(), body, "application/json"));
}

HttpAnswer ServiceStand::Get(const std::string& path) const {
    httplib::Client client("127.0.0.1", Port());
    client.set_read_timeout(20, 0);
    return AnswerOf(client.Get(path.c_str()));
}

void ServiceStand::Restart() {
    Shutdown();
    Start();
}

std::vector<std::string> ServiceStand::LogLines() const {
    std::lock_guard lock(*m_logMutex);
    return *m_log;
}

void ServiceStand::Start() {
    m_service = std::make_unique<social::SocialService>(m_config);
    m_runner = std::thread([this] { m_service->Run(); });
    if (!m_service->WaitUntilReady()) {
        Shutdown();
        throw std::runtime_error("The service could not load its database");
    }
}

void ServiceStand::Shutdown() {
    if (m_service) {
        m_service->Stop();
        m_runner.join();
        m_service.reset();
    }
}

}  // namespace servertest
