#include "Database.h"

#include "PostgresDatabase.h"
#include "SqliteDatabase.h"

namespace lexsrv {

std::optional<SqlRows> Database::writeOne(const std::string& sql, const std::vector<SqlParam>& params) {
    std::optional<SqlRows> rows;
    const bool ok = write([&](SqlConnection& c) {
        rows = c.query(sql, params);
        return rows.has_value();
    });
    if (!ok) return std::nullopt;
    return rows;
}

std::optional<std::string> Database::recentWriteFault(std::chrono::seconds within) const {
    std::lock_guard lock(m_faultMutex);
    if (m_fault.empty() || std::chrono::steady_clock::now() - m_faultAt > within) return std::nullopt;
    return m_fault;
}

void Database::noteWriteFault(const std::string& reason) {
    std::lock_guard lock(m_faultMutex);
    m_fault = reason;
    m_faultAt = std::chrono::steady_clock::now();
}

std::unique_ptr<Database> Database::open(const std::string& url, int poolSize, std::string& error) {
    if (url.rfind("sqlite:", 0) == 0) {
        const std::string path = url.substr(7);
        if (path.empty()) {
            error = "sqlite: needs a file name";
            return nullptr;
        }
        return SqliteDatabase::open(path, poolSize, error);
    }
    if (url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0)
        return PostgresDatabase::open(url, poolSize, error);
    error = "the database must be sqlite:FILE or postgresql://...";
    return nullptr;
}

} // namespace lexsrv
