#include "PostgresDatabase.h"

#include <libpq-fe.h>

#include "ErrorLog.h"

#include <string_view>

namespace lexsrv {

namespace {
// A database host that does not answer must not hold a request (or the start) for ever; a connect_timeout in the
// URL itself comes later and wins.
constexpr const char* kConnectTimeout = "5";
} // namespace

std::unique_ptr<PostgresConnection> PostgresConnection::open(const std::string& url, std::string& error) {
    const char* keys[] = {"connect_timeout", "dbname", nullptr};
    const char* values[] = {kConnectTimeout, url.c_str(), nullptr};
    PGconn* conn = PQconnectdbParams(keys, values, 1);
    if (!conn || PQstatus(conn) != CONNECTION_OK) {
        error = conn ? ErrorLog::oneLine(PQerrorMessage(conn)) : "out of memory";
        PQfinish(conn);
        return nullptr;
    }
    PQsetNoticeProcessor(conn, [](void*, const char*) {}, nullptr);
    return std::unique_ptr<PostgresConnection>(new PostgresConnection(conn));
}

PostgresConnection::~PostgresConnection() {
    PQfinish(m_conn);
}

bool PostgresConnection::alive() const {
    return PQstatus(m_conn) == CONNECTION_OK;
}

bool PostgresConnection::healthy() const {
    return PQstatus(m_conn) == CONNECTION_OK && PQtransactionStatus(m_conn) == PQTRANS_IDLE;
}

std::optional<SqlRows> PostgresConnection::query(const std::string& sql, const std::vector<SqlParam>& params) {
    // Statements are prepared once per connection; the schema never changes under a running server but for
    // migrations, which run before any request.
    auto it = m_statements.find(sql);
    if (it == m_statements.end()) {
        std::string name = "s" + std::to_string(m_statements.size());
        PGresult* prep = PQprepare(m_conn, name.c_str(), sql.c_str(), 0, nullptr);
        const bool ok = PQresultStatus(prep) == PGRES_COMMAND_OK;
        if (!ok) failed(prep);
        PQclear(prep);
        if (!ok) return std::nullopt;
        it = m_statements.emplace(sql, std::move(name)).first;
    }
    std::vector<std::string> text(params.size());
    std::vector<const char*> values(params.size(), nullptr);
    for (std::size_t i = 0; i < params.size(); ++i) {
        if (auto* n = std::get_if<std::int64_t>(&params[i])) text[i] = std::to_string(*n);
        else if (auto* s = std::get_if<std::string>(&params[i])) text[i] = *s;
        else continue;
        values[i] = text[i].c_str();
    }
    PGresult* res = PQexecPrepared(m_conn, it->second.c_str(), static_cast<int>(params.size()), values.data(),
                                   nullptr, nullptr, 0);
    const ExecStatusType status = PQresultStatus(res);
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        failed(res);
        PQclear(res);
        return std::nullopt;
    }
    SqlRows rows(PQntuples(res));
    const int columns = PQnfields(res);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        for (int c = 0; c < columns; ++c) {
            if (PQgetisnull(res, r, c)) rows[r].emplace_back(std::nullopt);
            else rows[r].emplace_back(std::string(PQgetvalue(res, r, c), PQgetlength(res, r, c)));
        }
    }
    PQclear(res);
    return rows;
}

void PostgresConnection::failed(PGresult* result) {
    const std::string message = PQerrorMessage(m_conn);
    // Classes 53 (insufficient resources: disk full, out of memory) and 58 (system errors: I/O) are the storage's.
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    if (state && (std::string_view(state).substr(0, 2) == "53" || std::string_view(state).substr(0, 2) == "58"))
        m_fault = message;
    ErrorLog::shared().report("postgresql: " + message);
}

std::unique_ptr<PostgresDatabase> PostgresDatabase::open(const std::string& url, int poolSize, std::string& error) {
    auto first = PostgresConnection::open(url, error);
    if (!first) return nullptr;
    return std::unique_ptr<PostgresDatabase>(new PostgresDatabase(url, std::move(first), poolSize));
}

PostgresDatabase::PostgresDatabase(std::string url, std::unique_ptr<PostgresConnection> first, int poolSize)
    : m_url(std::move(url)), m_pool(
                                 [this]() {
                                     std::string error;
                                     auto conn = PostgresConnection::open(m_url, error);
                                     if (!conn) ErrorLog::shared().report("postgresql: " + error);
                                     return conn;
                                 },
                                 poolSize) {
    first.reset();
}

std::optional<SqlRows> PostgresDatabase::probe(const std::string& sql) {
    std::string error;
    auto conn = PostgresConnection::open(m_url, error);
    if (!conn) {
        ErrorLog::shared().report("postgresql: " + error);
        return std::nullopt;
    }
    return conn->query(sql);
}

bool PostgresDatabase::backup(const std::string&, std::string& error) {
    error = "a PostgreSQL database is backed up with pg_dump (see the README)";
    return false;
}

template <typename Fn> bool PostgresDatabase::withConnection(Fn&& fn) {
    return m_pool.with([&](PostgresConnection& conn) {
        const bool ok = fn(conn);
        if (const std::string fault = conn.takeFault(); !fault.empty()) noteWriteFault("postgresql: " + fault);
        return ok;
    });
}

bool PostgresDatabase::read(const Work& work) {
    return m_pool.with([&](PostgresConnection& conn) { return work(conn); });
}

std::optional<SqlRows> PostgresDatabase::writeOne(const std::string& sql, const std::vector<SqlParam>& params) {
    std::optional<SqlRows> rows;
    // Without BEGIN the statement commits before its answer comes (synchronous_commit stays on).
    withConnection([&](PostgresConnection& conn) {
        rows = conn.query(sql, params);
        return rows.has_value();
    });
    return rows;
}

bool PostgresDatabase::write(const Work& work) {
    return withConnection([&](PostgresConnection& conn) {
        if (!conn.query("BEGIN")) return false;
        if (!work(conn)) {
            conn.query("ROLLBACK");
            return false;
        }
        // COMMIT returns once the commit record is flushed (synchronous_commit stays on).
        if (conn.query("COMMIT")) return true;
        conn.query("ROLLBACK");
        return false;
    });
}

} // namespace lexsrv
