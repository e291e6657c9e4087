#pragma once

#include <cstddef>
#include <sys/types.h>

namespace rt {

// The system calls a file write goes through, each answering as POSIX does (-1 and errno on failure);
// tests put one in place that fails where they want.
class FileCalls {
public:
    virtual ~FileCalls() = default;
    // Makes one folder whose parent exists.
    virtual int makeFolder(const char* path);
    // Creates a new file for writing (never an existing one); the file descriptor.
    virtual int create(const char* path);
    virtual ssize_t write(int fd, const void* data, std::size_t size);
    // Flushes the file's data to the disk.
    virtual int syncData(int fd);
    virtual int close(int fd);
    virtual int rename(const char* from, const char* to);
    virtual int remove(const char* path);
    // Flushes a folder's entries (a rename into it) to the disk.
    virtual int syncFolder(const char* path);

    // The calls of the running system.
    static FileCalls& system();
};

} // namespace rt
