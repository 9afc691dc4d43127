#pragma once
// SQLite in WAL mode: many readers, and one writer thread that commits queued writes together (group commit),
// so that each acknowledged write is on disk (synchronous=FULL) without one disk flush per request. A thread of
// its own copies the log back into the database file, so that the writer never stalls on a checkpoint.
#include "ConnectionPool.h"
#include "Database.h"

#include <condition_variable>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

struct sqlite3;
struct sqlite3_stmt;

namespace lexsrv {

class SqliteConnection : public SqlConnection {
public:
    /// Opens the file (which must exist) with WAL, full sync and a busy timeout for other processes.
    static std::unique_ptr<SqliteConnection> open(const std::string& path, std::string& error);
    ~SqliteConnection() override;
    std::optional<SqlRows> query(const std::string& sql, const std::vector<SqlParam>& params = {}) override;
    /// False once the connection can no longer be used.
    bool healthy() const { return m_db != nullptr; }
    /// A file connection does not die under its user.
    bool alive() const { return m_db != nullptr; }
    /// The SQLite handle, for the hooks and checkpoints of the database that owns it.
    sqlite3* handle() const { return m_db; }
    /// The message of the last statement the storage itself refused (full disk, I/O error), then forgets it.
    std::string takeFault() { return std::exchange(m_fault, {}); }

private:
    explicit SqliteConnection(sqlite3* db) : m_db(db) {}
    sqlite3_stmt* prepared(const std::string& sql);
    void failed();
    sqlite3* m_db;
    std::string m_fault;
    std::map<std::string, sqlite3_stmt*> m_statements;
};

class SqliteDatabase : public Database {
public:
    /// Opens the file, or nothing with the reason in `error`.
    static std::unique_ptr<SqliteDatabase> open(const std::string& path, int poolSize, std::string& error);
    ~SqliteDatabase() override;
    SqlDialect dialect() const override { return SqlDialect::Sqlite; }
    bool read(const Work& work) override;
    bool write(const Work& work) override;
    std::optional<SqlRows> probe(const std::string& sql) override;
    bool backup(const std::string& file, std::string& error) override;

private:
    struct Job {
        const Work* work;
        std::promise<bool> done;
    };
    SqliteDatabase(std::string path, std::unique_ptr<SqliteConnection> writer,
                   std::unique_ptr<SqliteConnection> checkpointer, int poolSize);
    void writerLoop();
    void commitBatch(std::deque<Job>& batch);
    void checkpointLoop();
    static int onWalCommit(void* self, sqlite3* db, const char* name, int pages);

    std::string m_path;
    std::unique_ptr<SqliteConnection> m_writer;
    ConnectionPool<SqliteConnection> m_readers;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_queue;
    bool m_stopping = false;
    bool m_checkpointWanted = false;
    std::unique_ptr<SqliteConnection> m_checkpointer;
    std::condition_variable m_checkpointWake;
    std::thread m_thread;
    std::thread m_checkpointThread;
};

} // namespace lexsrv
