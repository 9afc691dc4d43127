#include "engine/storage/LineFile.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {
int openForAppend(const std::string& path) {
    return ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
}
} // namespace

bool LineFile::append(const std::string& path, const std::string& line, uint64_t maxBytes) {
    int fd = openForAppend(path);
    if (fd < 0) return false;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return false;
    }
    if (static_cast<uint64_t>(info.st_size) >= maxBytes) {
        ::close(fd);
        // Never grow without bound: when the older copy cannot take its place, the file starts over.
        if (std::rename(path.c_str(), (path + ".1").c_str()) != 0) ::unlink(path.c_str());
        if ((fd = openForAppend(path)) < 0) return false;
        info.st_size = 0;
    }
    char last = '\n';
    const bool torn = info.st_size > 0 && ::pread(fd, &last, 1, info.st_size - 1) == 1 && last != '\n';
    std::string text;
    text.reserve(line.size() + 2);
    if (torn) text.push_back('\n');
    text.append(line);
    text.push_back('\n');
    // One write: a line is never split between two writers or cut by a crash except at its end.
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    return ::close(fd) == 0 && written;
}

} // namespace engine
