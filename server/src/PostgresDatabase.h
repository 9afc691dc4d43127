#pragma once
// PostgreSQL through libpq: a pool of connections per process, so several processes can share one database.
#include "ConnectionPool.h"
#include "Database.h"

#include <map>
#include <utility>

struct pg_conn;
struct pg_result;

namespace lexsrv {

class PostgresConnection : public SqlConnection {
public:
    /// Connects with a libpq connection string or URL, or nothing with the reason in `error`.
    static std::unique_ptr<PostgresConnection> open(const std::string& url, std::string& error);
    ~PostgresConnection() override;
    std::optional<SqlRows> query(const std::string& sql, const std::vector<SqlParam>& params = {}) override;
    /// False once the connection is lost or left inside a transaction.
    bool healthy() const;
    /// False once the server has dropped the connection.
    bool alive() const;
    /// The message of the last statement the storage itself refused (full disk, I/O error), then forgets it.
    std::string takeFault() { return std::exchange(m_fault, {}); }

private:
    explicit PostgresConnection(pg_conn* conn) : m_conn(conn) {}
    void failed(pg_result* result);
    pg_conn* m_conn;
    std::string m_fault;
    std::map<std::string, std::string> m_statements;
};

class PostgresDatabase : public Database {
public:
    /// Connects once to check the URL, or nothing with the reason in `error`.
    static std::unique_ptr<PostgresDatabase> open(const std::string& url, int poolSize, std::string& error);
    SqlDialect dialect() const override { return SqlDialect::Postgres; }
    bool read(const Work& work) override;
    bool write(const Work& work) override;
    std::optional<SqlRows> probe(const std::string& sql) override;
    /// One statement commits by itself, so it needs no BEGIN and COMMIT round trips.
    std::optional<SqlRows> writeOne(const std::string& sql, const std::vector<SqlParam>& params) override;
    /// Refuses: a PostgreSQL database is backed up with its own tools (pg_dump).
    bool backup(const std::string& file, std::string& error) override;

private:
    /// Runs work on a pooled connection and records a storage fault that its statements met.
    template <typename Fn> bool withConnection(Fn&& fn);
    PostgresDatabase(std::string url, std::unique_ptr<PostgresConnection> first, int poolSize);
    std::string m_url;
    ConnectionPool<PostgresConnection> m_pool;
};

} // namespace lexsrv
