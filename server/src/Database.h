#pragma once
// The storage interface: SQL with $1..$N parameters, one text for SQLite and PostgreSQL alike.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace lexsrv {

using SqlParam = std::variant<std::nullptr_t, std::int64_t, std::string>;
using SqlRow = std::vector<std::optional<std::string>>;
using SqlRows = std::vector<SqlRow>;

/// One open connection; statements are always parameterised, never built from outside text.
class SqlConnection {
public:
    virtual ~SqlConnection() = default;
    /// Runs one statement and returns its rows as text (NULL as nothing), or nothing on an error.
    virtual std::optional<SqlRows> query(const std::string& sql, const std::vector<SqlParam>& params = {}) = 0;
};

enum class SqlDialect { Sqlite, Postgres };

class Database {
public:
    using Work = std::function<bool(SqlConnection&)>;
    virtual ~Database() = default;
    /// Which engine answers, for the few statements that differ.
    virtual SqlDialect dialect() const = 0;
    /// Runs reads on a pooled connection; returns what the work returns.
    virtual bool read(const Work& work) = 0;
    /// Runs the work in a transaction and returns true only once it is committed; false rolls it back.
    virtual bool write(const Work& work) = 0;
    /// Runs one read statement over a connection opened for it alone (so it shows whether the database can be
    /// reached now, not whether a pooled connection still works); its rows, or nothing.
    virtual std::optional<SqlRows> probe(const std::string& sql) = 0;
    /// Runs one statement as a transaction of its own; its rows once committed, or nothing.
    virtual std::optional<SqlRows> writeOne(const std::string& sql, const std::vector<SqlParam>& params);
    /// Copies the whole database, consistent at one moment, into a new file; false with the reason in `error`.
    virtual bool backup(const std::string& file, std::string& error) = 0;
    /// Why a write failed for a reason of the storage itself (full disk, I/O error) within the last `within`,
    /// or nothing when none did.
    std::optional<std::string> recentWriteFault(std::chrono::seconds within) const;

    /// Opens `sqlite:FILE` or `postgresql://…`, or nothing (with the reason in `error`).
    static std::unique_ptr<Database> open(const std::string& url, int poolSize, std::string& error);

protected:
    /// Records a write that the storage refused.
    void noteWriteFault(const std::string& reason);

private:
    mutable std::mutex m_faultMutex;
    std::string m_fault;
    std::chrono::steady_clock::time_point m_faultAt;
};

} // namespace lexsrv
