#include "engine/storage/DirectoryLock.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

DirectoryLock::~DirectoryLock() {
    release();
}

namespace {
bool isReadOnlyError(int error) {
    return error == EACCES || error == EPERM || error == EROFS;
}
} // namespace

DirectoryLock::Result DirectoryLock::acquire(const std::string& directory, const std::string& fileName) {
    release();
    m_holderPid = 0;
    m_failure.clear();
    std::string path = directory;
    if (!path.empty() && path.back() != '/') path += '/';
    path += fileName;
    // Close-on-exec: a program the game starts (a browser, say) must not keep the directory locked.
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    bool readOnly = false;
    if (fd < 0 && isReadOnlyError(errno)) {
        // A directory we may not write still must not be shared: every copy then locks the lock file left there
        // earlier, or the directory itself, which needs no write.
        readOnly = true;
        fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0 && errno == ENOENT) fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    if (fd < 0) {
        m_failure = std::strerror(errno);
        return Result::Unavailable;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !(S_ISREG(info.st_mode) || (readOnly && S_ISDIR(info.st_mode)))) {
        m_failure = "the lock file is no regular file";
        ::close(fd);
        return Result::Unavailable;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        char text[24] = {};
        const ssize_t n = S_ISREG(info.st_mode) ? pread(fd, text, sizeof text - 1, 0) : 0;
        if (n > 0) m_holderPid = std::atoi(text);
        ::close(fd);
        if (error == EWOULDBLOCK) return Result::InUse;
        m_failure = std::strerror(error);
        return Result::Unavailable;
    }
    m_fd = fd;
    if (readOnly) return Result::ReadOnly;
    // The process id is only for the message a second copy prints; a full disk may refuse it.
    const std::string pid = std::to_string(getpid()) + "\n";
    if (ftruncate(fd, 0) == 0 && pwrite(fd, pid.data(), pid.size(), 0) < 0) {
        // nothing to do: the lock holds without the id
    }
    return Result::Acquired;
}

void DirectoryLock::release() {
    if (m_fd < 0) return;
    ::close(m_fd);
    m_fd = -1;
}

} // namespace engine
