#include "engine/storage/FileUtils.h"

#include "engine/base/Log.h"
#include "engine/storage/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <string_view>

namespace engine {

namespace {
std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

bool isAbsolute(const std::string& path) {
    return !path.empty() && path.front() == '/';
}

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isDirectory(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string executableDirectory() {
    char buffer[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return {};
    std::string path(buffer, static_cast<size_t>(n));
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

template <typename Container> bool readWhole(const std::string& path, Container& out) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<size_t>(st.st_size) > FileUtils::MAX_READ_BYTES) {
        ::close(fd);
        return false;
    }
    out.resize(static_cast<size_t>(st.st_size));
    size_t done = 0;
    while (done < out.size()) {
        const ssize_t n = read(fd, out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    out.resize(done); // a file that shrank while read gives what was there
    return true;
}
} // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils* instance = new FileUtils();
    return instance;
}

FileUtils::FileUtils() {
    setAssetRoot(findDefaultAssetRoot());
}

std::string FileUtils::findDefaultAssetRoot() {
    if (const char* env = std::getenv("LEXAVO_ASSETS"); env && *env) return withSlash(env);
    // Installed layout first, then a build tree (the executable a few levels below the checkout).
    std::string dir = executableDirectory();
    for (int up = 0; up < 4 && !dir.empty(); ++up) {
        if (isDirectory(dir + "/assets")) return withSlash(dir + "/assets");
        if (isDirectory(dir + "/share/lexavo/assets")) return withSlash(dir + "/share/lexavo/assets");
        const size_t slash = dir.rfind('/');
        if (slash == std::string::npos || slash == 0) break;
        dir.resize(slash);
    }
#ifdef LEXAVO_DEFAULT_ASSET_DIR
    return withSlash(LEXAVO_DEFAULT_ASSET_DIR);
#else
    return "assets/";
#endif
}

std::string FileUtils::findDefaultWritablePath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && xdg[0] == '/') {
        return withSlash(std::string(xdg) + "/lexavo");
    }
    if (const char* home = std::getenv("HOME"); home && *home)
        return withSlash(std::string(home) + "/.local/share/lexavo");
    return "/tmp/lexavo/";
}

void FileUtils::setAssetRoot(const std::string& directory) {
    m_assetRoot = withSlash(directory);
    m_searchPaths = {m_assetRoot};
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    m_searchPaths.clear();
    for (const auto& p : paths)
        m_searchPaths.push_back(withSlash(p));
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    if (front) {
        m_searchPaths.insert(m_searchPaths.begin(), withSlash(path));
    } else {
        m_searchPaths.push_back(withSlash(path));
    }
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return {};
    if (isAbsolute(filename)) return isRegularFile(filename) ? filename : std::string();
    for (const auto& dir : m_searchPaths) {
        std::string candidate = dir + filename;
        if (isRegularFile(candidate)) return candidate;
    }
    return {};
}

void FileUtils::setWritablePath(const std::string& directory) {
    m_writablePath = withSlash(directory);
    createDirectory(m_writablePath);
}

std::string FileUtils::getWritablePath() {
    if (m_writablePath.empty()) m_writablePath = findDefaultWritablePath();
    createDirectory(m_writablePath);
    return m_writablePath;
}

std::string FileUtils::peekWritablePath() const {
    return m_writablePath.empty() ? findDefaultWritablePath() : m_writablePath;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    std::string text;
    const std::string path = fullPathForFilename(filename);
    if (path.empty() || !readWhole(path, text)) return {};
    return text;
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& filename) const {
    std::vector<uint8_t> bytes;
    const std::string path = fullPathForFilename(filename);
    if (path.empty() || !readWhole(path, bytes)) return {};
    return bytes;
}

bool FileUtils::isFileExist(const std::string& filename) const {
    return !fullPathForFilename(filename).empty();
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    return isDirectory(path);
}

bool FileUtils::createDirectory(const std::string& path) const {
    if (path.empty()) return false;
    if (isDirectory(path)) return true;
    std::string partial;
    size_t pos = 0;
    while (pos != std::string::npos) {
        pos = path.find('/', pos + 1);
        partial = path.substr(0, pos);
        if (!partial.empty() && !isDirectory(partial) && mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) {
            return false;
        }
    }
    return isDirectory(path);
}

bool FileUtils::removeFile(const std::string& path) const {
    return unlink(path.c_str()) == 0;
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& path) const {
    return writeAtomically(text.data(), text.size(), path);
}

bool FileUtils::writeDataToFile(const std::vector<uint8_t>& bytes, const std::string& path) const {
    return writeAtomically(bytes.data(), bytes.size(), path);
}

bool FileUtils::writeAtomically(const void* data, size_t size, const std::string& path) const {
    std::string error;
    const bool written = AtomicFile::write(path, data, size, &error);
    std::lock_guard<std::mutex> lock(m_toldMutex);
    if (written) {
        m_toldFaults.erase(path);
        return true;
    }
    std::string& told = m_toldFaults[path];
    if (told != error) logWarning("FileUtils: %s", error.c_str());
    told = error;
    return false;
}

} // namespace engine
