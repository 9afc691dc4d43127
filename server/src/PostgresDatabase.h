#pragma once
// PostgreSQL through libpq: a pool of connections per process, so several processes can share one database.
#include "ConnectionPool.h"
#include "Database.h"

#include <map>

struct pg_conn;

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

private:
    explicit PostgresConnection(pg_conn* conn) : m_conn(conn) {}
    pg_conn* m_conn;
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

private:
    PostgresDatabase(std::string url, std::unique_ptr<PostgresConnection> first, int poolSize);
    std::string m_url;
    ConnectionPool<PostgresConnection> m_pool;
};

} // namespace lexsrv
