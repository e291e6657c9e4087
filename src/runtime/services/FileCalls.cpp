/*
 * Thin pass-throughs to POSIX calls, virtual so that a substitute can replace them, with one
 * shared instance for the running system.
 */
#include "runtime/services/FileCalls.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rt {

int FileCalls::makeFolder(const char* path) {
    return ::mkdir(path, 0777);
}

// O_EXCL makes a taken name fail with EEXIST, which createTemporary answers by trying another
// name.
int FileCalls::create(const char* path) {
    return ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}

ssize_t FileCalls::write(int fd, const void* data, std::size_t size) {
    return ::write(fd, data, size);
}

int FileCalls::syncData(int fd) {
    return ::fdatasync(fd);
}

int FileCalls::close(int fd) {
    return ::close(fd);
}

int FileCalls::rename(const char* from, const char* to) {
    return ::rename(from, to);
}

int FileCalls::remove(const char* path) {
    return ::unlink(path);
}

int FileCalls::syncFolder(const char* path) {
    const int fd = ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    const int synced = ::fsync(fd);
    // close may overwrite errno, so the reason fsync gave is kept for the caller.
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}

FileCalls& FileCalls::system() {
    static FileCalls calls;
    return calls;
}

} // namespace rt
