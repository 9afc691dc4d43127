#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace engine {

/// The typed key-value store of settings and progress, kept in an SQLite database in the writable directory.
///
/// Every set is committed before it returns, so it survives a crash or a kill at any later moment. A value stored
/// under another type reads as the default. Only real damage (SQLite finds the file corrupt or no database, and its
/// integrity check agrees) or another program's database under the same name moves the database aside (renamed
/// with a ".damaged" suffix) for a new one. A busy or locked database is waited for; a full disk, an I/O or a
/// permission error leaves the file untouched: the values live on in memory, the save-failure handler is told, and
/// every later set or flush writes what is still unsaved.
/// Main thread only; a forked child opens its own connection.
class Preferences {
public:
    /// The type a value was stored with.
    enum class ValueType { Bool, Int, String, Float, Double };

    /// One stored value as listed by `entries`.
    struct Entry {
        std::string key;
        ValueType type;
        std::string text; // the value written as text: "true"/"false", decimal, or the string itself
    };

    /// File name of the database inside the writable directory.
    static constexpr const char* FILE_NAME = "preferences.sqlite";

    /// Returns the process-wide store, opening it in the writable directory on first use.
    static Preferences* getInstance();

    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    /// Closes the current database and opens (or creates) the one at `databasePath`; returns false when even a
    /// fresh database cannot be made (values then live in memory only).
    bool openAt(const std::string& databasePath);
    /// Reads the database at `databasePath` without writing anything (no file is made, nothing is moved aside);
    /// later sets stay in memory. Returns false when the file exists but cannot be read (a missing file reads as
    /// an empty store).
    bool openReadOnlyAt(const std::string& databasePath);
    /// Closes the database; the next use reopens it in the writable directory.
    void close();
    /// Returns the path of the open database, or empty.
    const std::string& getPath() const { return m_path; }
    /// Returns true when the last open found a damaged database and moved it aside.
    bool recoveredFromDamage() const { return m_recovered; }
    /// Returns true while some values could not be written to the database (they are kept in memory).
    bool hasUnsavedValues() const { return m_clearPending || !m_pending.empty(); }
    /// Sets the function called each time saving starts to fail, and at once when it is failing already; the
    /// handler must not use the store.
    void setSaveFailureHandler(std::function<void()> handler);

    /// Returns the bool under `key`, or `defaultValue` when absent or of another type.
    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    /// Returns the int under `key`, or `defaultValue` when absent or of another type.
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    /// Returns the string under `key`, or `defaultValue` when absent or of another type.
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");
    /// Returns the float under `key`, or `defaultValue` when absent or of another type.
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f);
    /// Returns the double under `key`, or `defaultValue` when absent or of another type.
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0);

    /// Stores a bool under `key`.
    void setBoolForKey(const std::string& key, bool value);
    /// Stores an int under `key`.
    void setIntegerForKey(const std::string& key, int value);
    /// Stores a string under `key`.
    void setStringForKey(const std::string& key, const std::string& value);
    /// Stores a float under `key`.
    void setFloatForKey(const std::string& key, float value);
    /// Stores a double under `key`.
    void setDoubleForKey(const std::string& key, double value);
    /// Removes the value under `key`.
    void deleteValueForKey(const std::string& key);
    /// Returns true when a value of any type is stored under `key`.
    bool hasKey(const std::string& key);
    /// Removes every value.
    void clear();
    /// Writes the database log back into the main file (every set is already durable without it).
    void flush();

    /// Returns every stored value, sorted by key.
    std::vector<Entry> entries();

    /// Holds the sets made while it lives and writes them in one transaction when the last one ends: many
    /// sets in a row cost one write to disk instead of one each. Values read back at once either way.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

private:
    struct Value {
        ValueType type;
        std::string text;
    };

    Preferences() = default;
    ~Preferences();

    void ensureOpen();
    void startOver(const std::string& databasePath, bool readOnly);
    int openDatabase(bool loadValues);
    int openWithRetries(bool loadValues);
    int loadAll(bool checkIntegrity);
    bool confirmDamage() const;
    bool loadReadOnly(bool immutableFirst);
    void moveDamagedAside();
    void store(const std::string& key, std::optional<Value> value);
    void writePending();
    int writeAllPending();
    void rebuildAfterDamage();
    void noteSaveFailure(int rc);
    const Value* find(const std::string& key, ValueType type);
    void dropConnection();

    sqlite3* m_db = nullptr;
    std::string m_path;
    std::map<std::string, Value> m_values;
    std::map<std::string, std::optional<Value>> m_pending; // not yet in the database; empty means deleted
    bool m_clearPending = false;
    int m_batchDepth = 0;
    bool m_saveFailing = false;
    std::function<void()> m_saveFailureHandler;
    int m_ownerPid = 0;
    bool m_opened = false;
    bool m_recovered = false;
    bool m_readOnly = false;
};

} // namespace engine
