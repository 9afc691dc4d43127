#include "engine/storage/AtomicFile.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {
constexpr std::string_view kTempMark = ".tmp-";
constexpr size_t kTempSuffixLength = 6; // the XXXXXX that mkostemp fills in

// True for the names `write` gives its temporary files: "." + name + ".tmp-" + six characters.
bool isTemporaryName(std::string_view name) {
    const size_t mark = name.size() >= kTempMark.size() + kTempSuffixLength + 2
                            ? name.size() - kTempSuffixLength - kTempMark.size()
                            : std::string_view::npos;
    return name.front() == '.' && mark != std::string_view::npos && name.substr(mark, kTempMark.size()) == kTempMark;
}

bool fail(std::string* error, const std::string& what, int code) {
    if (error) *error = what + ": " + std::strerror(code);
    return false;
}

bool writeAll(int fd, const void* data, size_t size, int& code) {
    const auto* bytes = static_cast<const char*>(data);
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            code = n < 0 ? errno : ENOSPC;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Devices and pipes cannot be renamed over; they take the bytes directly and may not support fsync.
bool writeInPlace(const std::string& path, const void* data, size_t size, std::string* error) {
    const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return fail(error, "cannot open " + path, errno);
    int code = 0;
    bool ok = writeAll(fd, data, size, code);
    if (ok && fsync(fd) != 0 && errno != EINVAL && errno != EROFS && errno != ENOTSUP) {
        code = errno;
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        code = errno;
        ok = false;
    }
    return ok || fail(error, "cannot write " + path, code);
}

// The rename is only durable once the directory entry is on disk too.
void syncDirectory(const std::string& directory) {
    const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    ::close(fd);
}
} // namespace

bool AtomicFile::write(const std::string& path, std::string_view text, std::string* error) {
    return write(path, text.data(), text.size(), error);
}

bool AtomicFile::write(const std::string& path, const void* data, size_t size, std::string* error) {
    if (path.empty() || path.back() == '/') return fail(error, "no file name in '" + path + "'", EINVAL);
    std::string target = path;
    struct stat st {};
    if (lstat(target.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        if (realpath(target.c_str(), resolved)) target = resolved;
    }
    const bool exists = stat(target.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) return fail(error, "cannot write " + path, EISDIR);
    if (exists && !S_ISREG(st.st_mode)) return writeInPlace(target, data, size, error);

    const size_t slash = target.rfind('/');
    const std::string directory = slash == std::string::npos ? "." : (slash == 0 ? "/" : target.substr(0, slash));
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    // A hidden name, so a directory listing or an asset scan never picks up a half-written file.
    std::string temp = directory + "/." + name + std::string(kTempMark) + "XXXXXX";
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return fail(error, "cannot create a file in " + directory, errno);
    int code = 0;
    bool ok = writeAll(fd, data, size, code);
    const mode_t mode = exists ? (st.st_mode & 07777) : 0644;
    if (ok && (fchmod(fd, mode) != 0 || fsync(fd) != 0)) {
        code = errno;
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        code = errno;
        ok = false;
    }
    if (ok && std::rename(temp.c_str(), target.c_str()) != 0) {
        code = errno;
        ok = false;
    }
    if (!ok) {
        unlink(temp.c_str());
        return fail(error, "cannot write " + path, code);
    }
    syncDirectory(directory);
    return true;
}

int AtomicFile::removeLeftovers(const std::string& directory) {
    DIR* dir = opendir(directory.c_str());
    if (!dir) return 0;
    int removed = 0;
    while (const dirent* entry = readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name.empty() || !isTemporaryName(name)) continue;
        struct stat st {};
        const std::string path = directory + "/" + std::string(name);
        if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && unlink(path.c_str()) == 0) ++removed;
    }
    closedir(dir);
    return removed;
}

} // namespace engine
