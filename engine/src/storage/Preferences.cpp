#include "engine/storage/Preferences.h"

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

#include <sqlite3.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace engine {

namespace {
constexpr const char* SCHEMA =
    "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value TEXT NOT NULL)";

bool exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        log("preferences: %s failed: %s", sql, error ? error : sqlite3_errstr(rc));
        sqlite3_free(error);
        return false;
    }
    return true;
}

bool isDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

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
    dropConnection();
    m_values.clear();
    m_path.clear();
    m_opened = false;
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

bool Preferences::openAt(const std::string& databasePath) {
    dropConnection();
    m_values.clear();
    m_path = databasePath;
    m_opened = true;
    m_recovered = false;
    m_ownerPid = static_cast<int>(getpid());
    if (openDatabase() && loadAll()) return true;
    log("preferences: %s is damaged; moving it aside", databasePath.c_str());
    dropConnection();
    moveDamagedAside();
    m_recovered = true;
    m_values.clear();
    if (openDatabase() && loadAll()) return true;
    log("preferences: cannot create %s; values will not be kept", databasePath.c_str());
    dropConnection();
    return false;
}

bool Preferences::openDatabase() {
    const int rc = sqlite3_open_v2(m_path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        log("preferences: cannot open %s: %s", m_path.c_str(), sqlite3_errstr(rc));
        return false;
    }
    sqlite3_busy_timeout(m_db, 2000);
    // WAL with full sync: each committed set is on disk before the setter returns.
    return exec(m_db, "PRAGMA journal_mode=WAL") && exec(m_db, "PRAGMA synchronous=FULL") && exec(m_db, SCHEMA);
}

bool Preferences::loadAll() {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(m_db, "SELECT key, type, value FROM entries", -1, &stmt, nullptr) != SQLITE_OK) return false;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        const int type = sqlite3_column_int(stmt, 1);
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
        if (!key || !value || type < 0 || type > static_cast<int>(ValueType::Double)) continue;
        m_values[key] = Value{static_cast<ValueType>(type), value};
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return false;
    // A file can open and list rows yet be damaged further in; the integrity check reads every page.
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(m_db, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) return false;
    bool ok = sqlite3_step(check) == SQLITE_ROW &&
              std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    return ok;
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

int Preferences::writeRow(const std::string& key, ValueType type, const std::string& text) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(m_db, "INSERT OR REPLACE INTO entries (key, type, value) VALUES (?1, ?2, ?3)", -1,
                                &stmt, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(stmt, 2, static_cast<int>(type));
        sqlite3_bind_text(stmt, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        rc = sqlite3_step(stmt);
    }
    sqlite3_finalize(stmt);
    return rc;
}

void Preferences::store(const std::string& key, ValueType type, const std::string& text) {
    ensureOpen();
    m_values[key] = Value{type, text};
    if (!m_db) return;
    const int rc = writeRow(key, type, text);
    if (rc == SQLITE_DONE) return;
    log("preferences: cannot store %s: %s", key.c_str(), sqlite3_errstr(rc));
    if (!isDamage(rc)) return;
    // The file broke under us: start a fresh one holding everything known in memory, this value included.
    dropConnection();
    moveDamagedAside();
    m_recovered = true;
    if (!openDatabase()) {
        dropConnection();
        return;
    }
    exec(m_db, "BEGIN");
    for (const auto& [k, v] : m_values)
        writeRow(k, v.type, v.text);
    exec(m_db, "COMMIT");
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
    store(key, ValueType::Bool, value ? "true" : "false");
}

void Preferences::setIntegerForKey(const std::string& key, int value) {
    store(key, ValueType::Int, std::to_string(value));
}

void Preferences::setStringForKey(const std::string& key, const std::string& value) {
    store(key, ValueType::String, value);
}

void Preferences::setFloatForKey(const std::string& key, float value) {
    store(key, ValueType::Float, formatFloat(value));
}

void Preferences::setDoubleForKey(const std::string& key, double value) {
    store(key, ValueType::Double, formatDouble(value));
}

void Preferences::deleteValueForKey(const std::string& key) {
    ensureOpen();
    m_values.erase(key);
    if (!m_db) return;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(m_db, "DELETE FROM entries WHERE key = ?1", -1, &stmt, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_step(stmt);
    }
    sqlite3_finalize(stmt);
}

bool Preferences::hasKey(const std::string& key) {
    ensureOpen();
    return m_values.count(key) != 0;
}

void Preferences::clear() {
    ensureOpen();
    m_values.clear();
    if (m_db) exec(m_db, "DELETE FROM entries");
}

void Preferences::flush() {
    ensureOpen();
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
