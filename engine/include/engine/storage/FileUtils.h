#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

/// Finds assets and reads and writes files.
///
/// Relative names are looked up in the search paths (the asset root first by default); absolute paths are used as
/// they are. The asset root defaults to $LEXAVO_ASSETS, else an "assets" folder next to the executable, else the
/// source tree's assets. The writable directory defaults to $XDG_DATA_HOME/lexavo/ (~/.local/share/lexavo/).
/// Reads refuse files larger than `MAX_READ_BYTES` and return empty data.
class FileUtils {
public:
    /// Largest file the read functions accept.
    static constexpr size_t MAX_READ_BYTES = size_t{256} * 1024 * 1024;

    /// Returns the process-wide instance.
    static FileUtils* getInstance();

    FileUtils(const FileUtils&) = delete;
    FileUtils& operator=(const FileUtils&) = delete;

    /// Sets the asset root and makes it the only search path.
    void setAssetRoot(const std::string& directory);
    /// Returns the asset root, ending in "/".
    const std::string& getAssetRoot() const { return m_assetRoot; }
    /// Replaces the search paths (each is made to end in "/").
    void setSearchPaths(const std::vector<std::string>& paths);
    /// Adds a search path at the end, or at the front with `front`.
    void addSearchPath(const std::string& path, bool front = false);
    /// Returns the search paths in lookup order.
    const std::vector<std::string>& getSearchPaths() const { return m_searchPaths; }
    /// Returns the full path of `filename` (absolute as given, relative by search path), or empty when absent.
    std::string fullPathForFilename(const std::string& filename) const;

    /// Sets the writable directory (created when missing).
    void setWritablePath(const std::string& directory);
    /// Returns the writable directory, ending in "/" (created when missing).
    std::string getWritablePath();
    /// Returns the writable directory (with a trailing slash) without creating it.
    std::string peekWritablePath() const;

    /// Returns the whole file as text, or empty when it is missing or unreadable.
    std::string getStringFromFile(const std::string& filename) const;
    /// Returns the whole file as bytes, or empty when it is missing or unreadable.
    std::vector<uint8_t> getDataFromFile(const std::string& filename) const;
    /// Returns true when `filename` resolves to a regular file.
    bool isFileExist(const std::string& filename) const;
    /// Returns true when `path` is a directory.
    bool isDirectoryExist(const std::string& path) const;
    /// Creates `path` and its missing parents; returns true when it exists afterwards.
    bool createDirectory(const std::string& path) const;
    /// Removes the file at `path`; returns true when it existed and is gone.
    bool removeFile(const std::string& path) const;
    /// Writes `text` to `path` through `AtomicFile` (the old file stays whole on failure); returns true on success.
    bool writeStringToFile(const std::string& text, const std::string& path) const;
    /// Writes `bytes` to `path` atomically; returns true on success.
    bool writeDataToFile(const std::vector<uint8_t>& bytes, const std::string& path) const;

    /// Returns the default asset root found from the environment and the executable's location.
    static std::string findDefaultAssetRoot();
    /// Returns the default writable directory from the XDG variables.
    static std::string findDefaultWritablePath();

private:
    FileUtils();

    bool writeAtomically(const void* data, size_t size, const std::string& path) const;

    std::string m_assetRoot;
    std::vector<std::string> m_searchPaths;
    std::string m_writablePath;
    // The last fault told for each file since its last good write, so a full disk is said once, not every save.
    mutable std::map<std::string, std::string> m_toldFaults;
    mutable std::mutex m_toldMutex;
};

} // namespace engine
