#include "server/Store.h"

#include "server/PostgresStore.h"
#include "server/SqliteStore.h"

namespace social {

std::unique_ptr<Store> Store::Open(const std::filesystem::path& dataDir, const std::string& databaseUrl,
                                   int connections) {
    if (databaseUrl.empty()) {
        return std::make_unique<SqliteStore>(dataDir);
    }
    return std::make_unique<PostgresStore>(databaseUrl, connections);
}

}  // namespace social
