#include "engine/storage/Preferences.h"

#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
#include "engine/storage/FileUtils.h"

#include <sqlite3.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace engine {

namespace {
constexpr const char* SCHEMA =
    "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value TEXT NOT NULL)";
// WAL with full sync: each committed set is on disk before the setter returns. The log is checkpointed every
// 100 pages and cut back to 256 KB after each checkpoint, so it never grows with the play time.
#ifdef __EMSCRIPTEN__
// The browser's file system has no shared memory for the WAL index: a rollback journal, flushed to the page's
// storage before the next frame, keeps the same guarantee there.
constexpr const char* const SETUP[] = {"PRAGMA journal_mode=DELETE", "PRAGMA synchronous=FULL", SCHEMA};
#else
constexpr const char* const SETUP[] = {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL",
                                       "PRAGMA journal_size_limit=262144", "PRAGMA wal_autocheckpoint=100", SCHEMA};
#endif
// Another connection holding the file is waited for this long per statement, then the whole step is tried again
// after a pause: some lock conflicts (two connections switching a new file to WAL) fail at once without waiting.
constexpr int BUSY_TIMEOUT_MS = 5000;
constexpr int ATTEMPTS = 12;

void pauseBeforeAttempt(int attempt) {
    if (attempt > 0) sqlite3_sleep(5 * attempt);
}

int exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

bool isDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// A valid database whose "entries" table is not ours (another program's file under our name): as useless to us
// as a damaged one. SQLite itself never returns this code.
constexpr int FOREIGN_SCHEMA = SQLITE_FORMAT;

// True when the "entries" table has exactly our three columns.
bool hasOurSchema(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    std::string columns;
    if (sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info('entries')", -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            columns += std::string(name ? name : "") + ",";
        }
    }
    sqlite3_finalize(stmt);
    return columns == "key,type,value,";
}

// SQLITE_OK for a file of ours or a new one; FOREIGN_SCHEMA for a database with tables but none of ours, looked
// at before anything is created in it so another program's file is moved aside untouched.
int checkNotForeign(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(
        db, "SELECT count(*), count(CASE WHEN name = 'entries' THEN 1 END) FROM sqlite_master WHERE type = 'table'",
        -1, &stmt, nullptr);
    if (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const bool foreign = sqlite3_column_int(stmt, 0) > 0 && sqlite3_column_int(stmt, 1) == 0;
        rc = foreign ? FOREIGN_SCHEMA : SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return rc;
}

bool isBusy(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// The integrity check's answer: SQLITE_OK for "ok", SQLITE_CORRUPT for any finding, else SQLite's own error.
int quickCheck(sqlite3* db) {
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(check);
        if (rc == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
            rc = text && std::string(text) == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
        }
    }
    sqlite3_finalize(check);
    return rc;
}

// A URI naming `path` with every byte that means something in a URI escaped.
std::string immutableUri(const std::string& path) {
    std::string uri = "file:";
    for (const unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_') {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri + "?immutable=1";
}

#ifdef __EMSCRIPTEN__
// The browser build's C++ library has no floating-point to_chars/from_chars: the shortest text that reads back
// to the same value, found by precision, and strtod/strtof for reading.
template <typename T> std::string formatReal(T value, int digits) {
    char buffer[64];
    for (int precision = 1; precision < digits; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(value));
        if (static_cast<T>(std::strtod(buffer, nullptr)) == value) return buffer;
    }
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
    return buffer;
}

std::string formatDouble(double value) { return formatReal(value, 17); }

std::string formatFloat(float value) { return formatReal(value, 9); }

template <typename T> bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    if constexpr (std::is_floating_point_v<T>) {
        if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
        char* stop = nullptr;
        errno = 0;
        const double value = std::strtod(text.c_str(), &stop);
        if (stop != end || errno == ERANGE) return false;
        out = static_cast<T>(value);
        return true;
    } else {
        const auto result = std::from_chars(text.data(), end, out);
        return result.ec == std::errc() && result.ptr == end;
    }
}
#else
std::string formatDouble(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string formatFloat(float value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

template <typename T> bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, out);
    return result.ec == std::errc() && result.ptr == end;
}
#endif
} // namespace

Preferences* Preferences::getInstance() {
    static Preferences* instance = new Preferences();
    return instance;
}

Preferences::~Preferences() {
    close();
}

void Preferences::dropConnection() {
    if (!m_db) return;
    if (m_ownerPid == static_cast<int>(getpid())) {
        sqlite3_close_v2(m_db);
    }
    // A connection inherited across fork() must not be closed here: closing would release the parent's locks
    // and could checkpoint under its feet. The child simply forgets it.
    m_db = nullptr;
}

void Preferences::close() {
    // Space may have come back since the last failed save: one last try.
    if (m_opened && m_ownerPid == static_cast<int>(getpid())) writePending();
    dropConnection();
    m_values.clear();
    m_pending.clear();
    m_clearPending = false;
    m_saveFailing = false;
    m_path.clear();
    m_opened = false;
    m_readOnly = false;
}

void Preferences::setSaveFailureHandler(std::function<void()> handler) {
    m_saveFailureHandler = std::move(handler);
    if (m_saveFailing && m_saveFailureHandler) m_saveFailureHandler();
}

void Preferences::ensureOpen() {
    if (m_opened && m_ownerPid == static_cast<int>(getpid())) return;
    if (m_opened && !m_path.empty()) {
        // First use in a forked child: reconnect to the same file.
        const std::string path = m_path;
        openAt(path);
        return;
    }
    openAt(FileUtils::getInstance()->getWritablePath() + FILE_NAME);
}

void Preferences::startOver(const std::string& databasePath, bool readOnly) {
    dropConnection();
    m_values.clear();
    m_pending.clear();
    m_clearPending = false;
    m_saveFailing = false;
    m_path = databasePath;
    m_opened = true;
    m_recovered = false;
    m_ownerPid = static_cast<int>(getpid());
    m_readOnly = readOnly;
}

bool Preferences::openAt(const std::string& databasePath) {
    startOver(databasePath, false);
    int rc = openWithRetries(true);
    if (rc == SQLITE_OK) return true;
    if (rc == FOREIGN_SCHEMA || (isDamage(rc) && confirmDamage())) {
        logWarning("preferences: %s is %s; moving it aside and starting afresh", databasePath.c_str(),
                   rc == FOREIGN_SCHEMA ? "another program's database" : "damaged");
        moveDamagedAside();
        m_recovered = true;
        m_values.clear();
        rc = openWithRetries(true);
        if (rc == SQLITE_OK) return true;
    }
    // Full disk, I/O or permission trouble: the file may be perfectly good, so it is read if it can be and left
    // alone.
    loadReadOnly(false);
    noteSaveFailure(rc);
    return false;
}

int Preferences::openWithRetries(bool loadValues) {
    int rc = SQLITE_BUSY;
    for (int attempt = 0; attempt < ATTEMPTS; ++attempt) {
        pauseBeforeAttempt(attempt);
        rc = openDatabase(loadValues);
        if (rc == SQLITE_OK) return rc;
        dropConnection();
        if (!isBusy(rc)) return rc;
    }
    return rc;
}

int Preferences::openDatabase(bool loadValues) {
    int rc = sqlite3_open_v2(m_path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return rc;
    sqlite3_busy_timeout(m_db, BUSY_TIMEOUT_MS);
    if ((rc = checkNotForeign(m_db)) != SQLITE_OK) return rc;
    for (const char* sql : SETUP) {
        if ((rc = exec(m_db, sql)) != SQLITE_OK) return rc;
    }
    if (!hasOurSchema(m_db)) return FOREIGN_SCHEMA;
    if (!loadValues) return SQLITE_OK;
    if ((rc = loadAll(true)) != SQLITE_OK) return rc;
    return SQLITE_OK;
}

int Preferences::loadAll(bool checkIntegrity) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(m_db, "SELECT key, type, value FROM entries", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return rc;
    }
    std::map<std::string, Value> loaded;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        const int type = sqlite3_column_int(stmt, 1);
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
        if (!key || !value || type < 0 || type > static_cast<int>(ValueType::Double)) continue;
        loaded[key] = Value{static_cast<ValueType>(type), value};
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return rc;
    // A file can open and list rows yet be damaged further in; the integrity check reads every page.
    if (checkIntegrity && (rc = quickCheck(m_db)) != SQLITE_OK) return rc;
    // Values set while the file could not be written are newer than the file's.
    if (m_clearPending) return SQLITE_OK;
    for (auto& [key, value] : loaded) {
        if (!m_pending.count(key)) m_values[key] = std::move(value);
    }
    return SQLITE_OK;
}

bool Preferences::confirmDamage() const {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(m_path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
        rc = quickCheck(db);
    }
    sqlite3_close_v2(db);
    return isDamage(rc);
}

bool Preferences::loadReadOnly(bool immutableFirst) {
    // A plain read-only connection sees the write-ahead log too; the immutable one needs no lock or shared-memory
    // file, which a full disk may refuse (and which a look that must not write may not make), but reads the main
    // file alone.
    std::string uris[] = {m_path, immutableUri(m_path)};
    int flags[] = {SQLITE_OPEN_READONLY, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI};
    if (immutableFirst) {
        std::swap(uris[0], uris[1]);
        std::swap(flags[0], flags[1]);
    }
    for (int i = 0; i < 2; ++i) {
        if (sqlite3_open_v2(uris[i].c_str(), &m_db, flags[i], nullptr) == SQLITE_OK) {
            sqlite3_busy_timeout(m_db, BUSY_TIMEOUT_MS);
            if (hasOurSchema(m_db) && loadAll(false) == SQLITE_OK) {
                log("preferences: read %zu values from %s without writing to it", m_values.size(), m_path.c_str());
                dropConnection();
                return true;
            }
        }
        dropConnection();
        m_values.clear();
    }
    return false;
}

bool Preferences::openReadOnlyAt(const std::string& databasePath) {
    startOver(databasePath, true);
    if (access(databasePath.c_str(), F_OK) != 0) return errno == ENOENT;
    // Without a write-ahead log the main file holds everything, and the immutable look writes nothing beside it.
    return loadReadOnly(access((databasePath + "-wal").c_str(), F_OK) != 0);
}

void Preferences::moveDamagedAside() {
    for (int n = 0; n < 1000; ++n) {
        const std::string aside = m_path + ".damaged" + (n ? "-" + std::to_string(n) : std::string());
        if (access(aside.c_str(), F_OK) == 0) continue;
        if (std::rename(m_path.c_str(), aside.c_str()) != 0 && errno != ENOENT) {
            std::remove(m_path.c_str());
        }
        std::rename((m_path + "-wal").c_str(), (aside + "-wal").c_str());
        std::remove((m_path + "-shm").c_str());
        return;
    }
    std::remove(m_path.c_str());
    std::remove((m_path + "-wal").c_str());
    std::remove((m_path + "-shm").c_str());
}

int Preferences::writeAllPending() {
    int rc = exec(m_db, "BEGIN IMMEDIATE");
    if (rc == SQLITE_OK && m_clearPending) rc = exec(m_db, "DELETE FROM entries");
    for (auto it = m_pending.begin(); rc == SQLITE_OK && it != m_pending.end(); ++it) {
        const std::string& key = it->first;
        const std::optional<Value>& value = it->second;
        sqlite3_stmt* stmt = nullptr;
        rc = sqlite3_prepare_v2(m_db,
                                value ? "INSERT OR REPLACE INTO entries (key, type, value) VALUES (?1, ?2, ?3)"
                                      : "DELETE FROM entries WHERE key = ?1",
                                -1, &stmt, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            if (value) {
                sqlite3_bind_int(stmt, 2, static_cast<int>(value->type));
                sqlite3_bind_text(stmt, 3, value->text.data(), static_cast<int>(value->text.size()), SQLITE_TRANSIENT);
            }
            rc = sqlite3_step(stmt);
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
        }
        sqlite3_finalize(stmt);
    }
    if (rc == SQLITE_OK) rc = exec(m_db, "COMMIT");
    if (rc != SQLITE_OK && !sqlite3_get_autocommit(m_db)) exec(m_db, "ROLLBACK");
    return rc;
}

void Preferences::writePending() {
    if (!hasUnsavedValues() || m_path.empty() || m_readOnly) return;
    int rc = m_db ? SQLITE_OK : openWithRetries(true);
    if (rc == SQLITE_OK) {
        for (int attempt = 0; attempt < ATTEMPTS; ++attempt) {
            pauseBeforeAttempt(attempt);
            rc = writeAllPending();
            if (!isBusy(rc)) break;
        }
    }
    if (rc == SQLITE_OK) {
        m_pending.clear();
        m_clearPending = false;
        if (m_saveFailing) log("preferences: saving to %s again", m_path.c_str());
        m_saveFailing = false;
        return;
    }
    if (isDamage(rc) && confirmDamage()) {
        rebuildAfterDamage();
        return;
    }
    // The connection may be left in a bad state by an I/O error; the next save point opens a new one.
    if (!isBusy(rc)) dropConnection();
    noteSaveFailure(rc);
}

void Preferences::rebuildAfterDamage() {
    // The file broke under us: start a fresh one holding everything known in memory.
    logWarning("preferences: %s is damaged; moving it aside", m_path.c_str());
    dropConnection();
    moveDamagedAside();
    m_recovered = true;
    m_pending.clear();
    m_clearPending = false;
    for (const auto& [key, value] : m_values)
        m_pending[key] = value;
    const int rc = openWithRetries(false);
    if (rc == SQLITE_OK && writeAllPending() == SQLITE_OK) {
        m_pending.clear();
        return;
    }
    dropConnection();
    noteSaveFailure(rc);
}

void Preferences::noteSaveFailure(int rc) {
    if (m_saveFailing) return;
    m_saveFailing = true;
    logWarning("preferences: cannot save to %s (%s); values are kept in memory and saved at the next chance",
        m_path.c_str(), sqlite3_errstr(rc));
    if (m_saveFailureHandler) m_saveFailureHandler();
}

void Preferences::store(const std::string& key, std::optional<Value> value) {
    ensureOpen();
    const auto it = m_values.find(key);
    const bool unchanged = value ? it != m_values.end() && it->second.type == value->type &&
                                       it->second.text == value->text
                                 : it == m_values.end();
    if (unchanged && !hasUnsavedValues()) return;
    if (value) {
        m_values[key] = *value;
    } else if (it != m_values.end()) {
        m_values.erase(it);
    }
    m_pending[key] = std::move(value);
    if (m_batchDepth == 0) writePending();
}

Preferences::Batch::Batch() { ++Preferences::getInstance()->m_batchDepth; }

Preferences::Batch::~Batch() {
    Preferences* store = Preferences::getInstance();
    if (--store->m_batchDepth == 0) store->writePending();
}

const Preferences::Value* Preferences::find(const std::string& key, ValueType type) {
    ensureOpen();
    auto it = m_values.find(key);
    if (it == m_values.end() || it->second.type != type) return nullptr;
    return &it->second;
}

bool Preferences::getBoolForKey(const std::string& key, bool defaultValue) {
    const Value* v = find(key, ValueType::Bool);
    return v ? v->text == "true" : defaultValue;
}

int Preferences::getIntegerForKey(const std::string& key, int defaultValue) {
    const Value* v = find(key, ValueType::Int);
    int out = 0;
    return (v && parseNumber(v->text, out)) ? out : defaultValue;
}

std::string Preferences::getStringForKey(const std::string& key, const std::string& defaultValue) {
    const Value* v = find(key, ValueType::String);
    return v ? v->text : defaultValue;
}

float Preferences::getFloatForKey(const std::string& key, float defaultValue) {
    const Value* v = find(key, ValueType::Float);
    float out = 0.0f;
    return (v && parseNumber(v->text, out)) ? out : defaultValue;
}

double Preferences::getDoubleForKey(const std::string& key, double defaultValue) {
    const Value* v = find(key, ValueType::Double);
    double out = 0.0;
    return (v && parseNumber(v->text, out)) ? out : defaultValue;
}

void Preferences::setBoolForKey(const std::string& key, bool value) {
    store(key, Value{ValueType::Bool, value ? "true" : "false"});
}

void Preferences::setIntegerForKey(const std::string& key, int value) {
    store(key, Value{ValueType::Int, std::to_string(value)});
}

void Preferences::setStringForKey(const std::string& key, const std::string& value) {
    store(key, Value{ValueType::String, value});
}

void Preferences::setFloatForKey(const std::string& key, float value) {
    store(key, Value{ValueType::Float, formatFloat(value)});
}

void Preferences::setDoubleForKey(const std::string& key, double value) {
    store(key, Value{ValueType::Double, formatDouble(value)});
}

void Preferences::deleteValueForKey(const std::string& key) {
    store(key, std::nullopt);
}

bool Preferences::hasKey(const std::string& key) {
    ensureOpen();
    return m_values.count(key) != 0;
}

void Preferences::clear() {
    ensureOpen();
    if (m_values.empty() && !hasUnsavedValues()) return;
    m_values.clear();
    m_pending.clear();
    m_clearPending = true;
    writePending();
}

void Preferences::flush() {
    ensureOpen();
    writePending();
    if (m_db) sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

std::vector<Preferences::Entry> Preferences::entries() {
    ensureOpen();
    std::vector<Entry> list;
    list.reserve(m_values.size());
    for (const auto& [key, value] : m_values)
        list.push_back({key, value.type, value.text});
    return list;
}

} // namespace engine
