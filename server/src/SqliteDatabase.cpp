#include "SqliteDatabase.h"

#include <sqlite3.h>

#include "ErrorLog.h"

#include <fcntl.h>
#include <unistd.h>

namespace lexsrv {

namespace {
// Limits how many jobs share one transaction: 2500 waiting jobs go as 1024, 1024 and 452.
constexpr std::size_t kMaxBatch = 1024;
constexpr int kCheckpointPages = 1000;

bool run(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The file holds password and token hashes: made for the owner alone, once, before any connection of this
// process opens it. SQLite gives its -wal and -shm files the database file's mode. An existing file is not
// opened here at all: closing any second descriptor of it would drop every lock this process holds on it, and
// another process would then take the live log for its own and remove it.
void createOnce(const std::string& path) {
    if (const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600); fd >= 0) ::close(fd);
}

// Errors of the storage itself rather than of a statement: what /health reports as a failing write path.
bool storageFault(int code) {
    switch (code & 0xff) {
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_PROTOCOL: return true;
    default: return false;
    }
}

// Makes the written copy durable under its name: the file's data, then the directory entry of the rename.
bool syncAndRename(const std::string& from, const std::string& to) {
    const int fd = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    if (!synced || ::rename(from.c_str(), to.c_str()) != 0) return false;
    const auto slash = to.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : to.substr(0, slash));
    if (const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}
} // namespace

std::unique_ptr<SqliteConnection> SqliteConnection::open(const std::string& path, std::string& error) {
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : "cannot open the database file";
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 10000);
    // Two processes turning a fresh file to WAL at once can each be refused at once (SQLite avoids the deadlock
    // instead of waiting), so the switch is tried again for a while; once the file is in WAL it stays so.
    int rc = SQLITE_BUSY;
    for (int attempt = 0; attempt < 500 && (rc == SQLITE_BUSY || rc == SQLITE_LOCKED); ++attempt) {
        if (attempt > 0) sqlite3_sleep(10);
        rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK || !run(db, "PRAGMA synchronous=FULL") || !run(db, "PRAGMA foreign_keys=ON")) {
        error = sqlite3_errmsg(db);
        sqlite3_close(db);
        return nullptr;
    }
    return std::unique_ptr<SqliteConnection>(new SqliteConnection(db));
}

SqliteConnection::~SqliteConnection() {
    // sqlite3_close refuses to close a connection that still has unfinalized statements.
    for (auto& [sql, stmt] : m_statements) sqlite3_finalize(stmt);
    sqlite3_close(m_db);
}

sqlite3_stmt* SqliteConnection::prepared(const std::string& sql) {
    auto it = m_statements.find(sql);
    if (it != m_statements.end()) return it->second;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.c_str(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK) {
        failed();
        return nullptr;
    }
    m_statements.emplace(sql, stmt);
    return stmt;
}

std::optional<SqlRows> SqliteConnection::query(const std::string& sql, const std::vector<SqlParam>& params) {
    sqlite3_stmt* stmt = prepared(sql);
    if (!stmt) return std::nullopt;
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    for (std::size_t i = 0; i < params.size(); ++i) {
        const std::string name = "$" + std::to_string(i + 1);
        const int index = sqlite3_bind_parameter_index(stmt, name.c_str());
        if (index == 0) continue;
        if (auto* n = std::get_if<std::int64_t>(&params[i])) sqlite3_bind_int64(stmt, index, *n);
        else if (auto* s = std::get_if<std::string>(&params[i]))
            sqlite3_bind_text(stmt, index, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
        else sqlite3_bind_null(stmt, index);
    }
    SqlRows rows;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        SqlRow row;
        const int columns = sqlite3_column_count(stmt);
        for (int c = 0; c < columns; ++c) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
            if (text) row.emplace_back(std::string(text, sqlite3_column_bytes(stmt, c)));
            else row.emplace_back(std::nullopt);
        }
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) {
        failed();
        sqlite3_reset(stmt);
        return std::nullopt;
    }
    sqlite3_reset(stmt);
    return rows;
}

void SqliteConnection::failed() {
    const std::string message = sqlite3_errmsg(m_db);
    if (storageFault(sqlite3_extended_errcode(m_db))) m_fault = message;
    ErrorLog::shared().report("sqlite: " + message);
}

std::unique_ptr<SqliteDatabase> SqliteDatabase::open(const std::string& path, int poolSize, std::string& error) {
    createOnce(path);
    auto writer = SqliteConnection::open(path, error);
    if (!writer) return nullptr;
    auto checkpointer = SqliteConnection::open(path, error);
    if (!checkpointer) return nullptr;
    return std::unique_ptr<SqliteDatabase>(
        new SqliteDatabase(path, std::move(writer), std::move(checkpointer), poolSize));
}

SqliteDatabase::SqliteDatabase(std::string path, std::unique_ptr<SqliteConnection> writer,
                               std::unique_ptr<SqliteConnection> checkpointer, int poolSize)
    : m_path(std::move(path)), m_writer(std::move(writer)),
      m_readers(
          [this]() {
              std::string ignored;
              return SqliteConnection::open(m_path, ignored);
          },
          poolSize),
      m_checkpointer(std::move(checkpointer)) {
    // The hook replaces SQLite's own checkpoint after commit, which would run on the writer thread.
    sqlite3_wal_hook(m_writer->handle(), &SqliteDatabase::onWalCommit, this);
    // The threads start last, when every member they use has been built.
    m_thread = std::thread([this] { writerLoop(); });
    m_checkpointThread = std::thread([this] { checkpointLoop(); });
}

// SQLite calls this on the writer thread, inside the commit. It takes m_mutex, so the writer must
// not hold that lock while it commits. `pages` is the current length of the log, and an error
// returned here would reach the COMMIT.
int SqliteDatabase::onWalCommit(void* self, sqlite3*, const char*, int pages) {
    auto* db = static_cast<SqliteDatabase*>(self);
    if (pages >= kCheckpointPages) {
        {
            std::lock_guard lock(db->m_mutex);
            db->m_checkpointWanted = true;
        }
        db->m_checkpointWake.notify_one();
    }
    return SQLITE_OK;
}

void SqliteDatabase::checkpointLoop() {
    for (;;) {
        {
            std::unique_lock lock(m_mutex);
            m_checkpointWake.wait(lock, [&] { return m_stopping || m_checkpointWanted; });
            if (m_stopping) return;
            // Cleared before the checkpoint starts, so a commit that arrives during it asks for
            // another round.
            m_checkpointWanted = false;
        }
        // Passive: copies what no reader still needs, never waits for the writer or blocks it.
        sqlite3_wal_checkpoint_v2(m_checkpointer->handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }
}

SqliteDatabase::~SqliteDatabase() {
    {
        std::lock_guard lock(m_mutex);
        // From here write() refuses new jobs, while the writer still works through the queue.
        // Joining before the members are destroyed keeps the mutex and connections alive for both
        // threads.
        m_stopping = true;
    }
    m_wake.notify_all();
    m_checkpointWake.notify_all();
    m_thread.join();
    m_checkpointThread.join();
}

bool SqliteDatabase::read(const Work& work) {
    return m_readers.with([&](SqliteConnection& conn) { return work(conn); });
}

// A file needs no fresh connection to show whether it can be reached: a pooled one reads it as any request does.
std::optional<SqlRows> SqliteDatabase::probe(const std::string& sql) {
    std::optional<SqlRows> rows;
    m_readers.with([&](SqliteConnection& conn) {
        rows = conn.query(sql);
        return rows.has_value();
    });
    return rows;
}

// VACUUM INTO reads one snapshot (writers go on meanwhile, in WAL mode) into a fresh, compact file; it is written
// beside the target and renamed once on disk, so a failed or interrupted backup never leaves a torn file there.
bool SqliteDatabase::backup(const std::string& file, std::string& error) {
    const std::string partial = file + ".partial";
    ::unlink(partial.c_str());
    bool copied = false;
    m_readers.with([&](SqliteConnection& conn) {
        copied = conn.query("VACUUM INTO $1", {partial}).has_value();
        if (!copied) error = sqlite3_errmsg(conn.handle());
        return copied;
    });
    if (!copied) {
        ::unlink(partial.c_str());
        return false;
    }
    if (!syncAndRename(partial, file)) {
        error = "cannot write " + file;
        ::unlink(partial.c_str());
        return false;
    }
    return true;
}

// The job only points to the caller's `work`, which stays valid because this call blocks until the
// result is set. Calling write() from inside a write job would make the writer thread wait for
// itself.
bool SqliteDatabase::write(const Work& work) {
    std::future<bool> done;
    {
        std::lock_guard lock(m_mutex);
        if (m_stopping) return false;
        m_queue.push_back(Job{&work, {}});
        // Taken under the lock, before the writer can move the job out of the queue.
        done = m_queue.back().done.get_future();
    }
    m_wake.notify_one();
    return done.get();
}

void SqliteDatabase::writerLoop() {
    for (;;) {
        std::deque<Job> batch;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [&] { return m_stopping || !m_queue.empty(); });
            // Waking with an empty queue means shutdown; jobs queued before it are still committed
            // first.
            if (m_queue.empty()) return;
            while (!m_queue.empty() && batch.size() < kMaxBatch) {
                batch.push_back(std::move(m_queue.front()));
                m_queue.pop_front();
            }
        }
        commitBatch(batch);
    }
}

// Every job runs in a savepoint of one shared transaction: a failing job is undone alone, and all are
// acknowledged together once the commit (one disk flush) has returned.
void SqliteDatabase::commitBatch(std::deque<Job>& batch) {
    std::vector<bool> results;
    bool committed = false;
    if (m_writer->query("BEGIN IMMEDIATE")) {
        for (Job& job : batch) {
            m_writer->query("SAVEPOINT job");
            const bool ok = (*job.work)(*m_writer);
            if (!ok) m_writer->query("ROLLBACK TO job");
            m_writer->query("RELEASE job");
            results.push_back(ok);
        }
        committed = m_writer->query("COMMIT").has_value();
        // A commit that failed on I/O may have rolled back already.
        if (!committed && !sqlite3_get_autocommit(m_writer->handle())) m_writer->query("ROLLBACK");
    }
    if (const std::string fault = m_writer->takeFault(); !fault.empty()) noteWriteFault("sqlite: " + fault);
    for (std::size_t i = 0; i < batch.size(); ++i) batch[i].done.set_value(committed && results[i]);
}

} // namespace lexsrv
