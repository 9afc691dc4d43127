#include "engine/storage/DirectoryLock.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

DirectoryLock::~DirectoryLock() {
    release();
}

DirectoryLock::Result DirectoryLock::acquire(const std::string& directory, const std::string& fileName) {
    release();
    m_holderPid = 0;
    std::string path = directory;
    if (!path.empty() && path.back() != '/') path += '/';
    path += fileName;
    // Close-on-exec: a program the game starts (a browser, say) must not keep the directory locked.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return Result::Unavailable;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        char text[24] = {};
        const ssize_t n = pread(fd, text, sizeof text - 1, 0);
        if (n > 0) m_holderPid = std::atoi(text);
        ::close(fd);
        return error == EWOULDBLOCK ? Result::InUse : Result::Unavailable;
    }
    // The process id is only for the message a second copy prints; a full disk may refuse it.
    const std::string pid = std::to_string(getpid()) + "\n";
    if (ftruncate(fd, 0) == 0 && pwrite(fd, pid.data(), pid.size(), 0) < 0) {
        // nothing to do: the lock holds without the id
    }
    m_fd = fd;
    return Result::Acquired;
}

void DirectoryLock::release() {
    if (m_fd < 0) return;
    ::close(m_fd);
    m_fd = -1;
}

} // namespace engine
