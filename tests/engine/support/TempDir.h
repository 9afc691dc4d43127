#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace engine::testing {

/// A fresh directory under the system's temporary folder, removed with everything in it when destroyed.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lexavo-test-XXXXXX").string();
        if (mkdtemp(pattern.data())) m_path = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    /// Returns the directory's path (no trailing slash).
    const std::string& path() const { return m_path; }
    /// Returns the path of `name` inside the directory.
    std::string file(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

} // namespace engine::testing
