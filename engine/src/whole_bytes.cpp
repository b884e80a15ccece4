#include "velto/engine/whole_bytes.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace velto::engine {

namespace {

#ifdef _WIN32

std::string narrow(const std::filesystem::path &path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::string failure(const char *what, const std::filesystem::path &path, DWORD error)
{
    return std::string(what) + ' ' + narrow(path) + ": error "
            + std::to_string(static_cast<unsigned long>(error));
}

// Opened without sharing, the temporary file is this writer's until it is closed: a second
// writer of the same target waits for its turn.
HANDLE openTemporary(const std::filesystem::path &part, std::string *error)
{
    for (int attempt = 0; attempt < 2000; ++attempt) {
        const HANDLE file = CreateFileW(part.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE)
            return file;
        const DWORD code = GetLastError();
        if (code != ERROR_SHARING_VIOLATION && code != ERROR_ACCESS_DENIED) {
            *error = failure("cannot write", part, code);
            return INVALID_HANDLE_VALUE;
        }
        Sleep(5);
    }
    *error = "cannot write " + narrow(part) + ": other writers keep it open";
    return INVALID_HANDLE_VALUE;
}

bool writeAll(HANDLE file, std::string_view bytes)
{
    while (!bytes.empty()) {
        const DWORD chunk = bytes.size() > 0x40000000 ? 0x40000000 : DWORD(bytes.size());
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0)
            return false;
        bytes.remove_prefix(written);
    }
    return true;
}

#else

std::string failure(const char *what, const std::filesystem::path &path, int error)
{
    return std::string(what) + ' ' + path.string() + ": " + std::strerror(error);
}

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

int lockExclusive(int fd)
{
    int result;
    do {
        result = ::flock(fd, LOCK_EX);
    } while (result != 0 && errno == EINTR);
    return result;
}

// Opens the temporary file and takes its lock. Another writer of the same target may have
// renamed or deleted the file it was waiting for: then the name is opened again.
int openLockedTemporary(const std::filesystem::path &part, std::string *error)
{
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0) {
            *error = failure("cannot write", part, errno);
            return -1;
        }
        if (lockExclusive(fd) != 0) {
            *error = failure("cannot lock", part, errno);
            ::close(fd);
            return -1;
        }
        struct stat opened { };
        struct stat named { };
        if (::fstat(fd, &opened) == 0 && ::stat(part.c_str(), &named) == 0
            && sameFile(opened, named))
            return fd;
        ::close(fd);
    }
    *error = "cannot write " + part.string() + ": other writers keep replacing it";
    return -1;
}

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(size_t(written));
    }
    return true;
}

// The rename only reaches the disk once the folder itself is synced; without it a power cut
// right after a write can bring back the old file.
void syncFolder(const std::filesystem::path &folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

#endif

} // namespace

std::filesystem::path temporaryPathOf(const std::filesystem::path &target)
{
    std::filesystem::path part = target;
    part += ".part";
    return part;
}

#ifdef _WIN32

std::string replaceFileWhole(const std::filesystem::path &target, std::string_view bytes)
{
    const std::filesystem::path part = temporaryPathOf(target);
    std::string error;
    const HANDLE file = openTemporary(part, &error);
    if (file == INVALID_HANDLE_VALUE)
        return error;
    if (!writeAll(file, bytes))
        error = failure("cannot write", part, GetLastError());
    else if (!FlushFileBuffers(file))
        error = failure("cannot sync", part, GetLastError());
    CloseHandle(file);
    // Write-through: the call returns once the new name is on the disk.
    if (error.empty()
        && !MoveFileExW(part.c_str(), target.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        error = failure("cannot rename", part, GetLastError());
    // A writer that took the name over since holds it open, and the delete leaves it alone.
    if (!error.empty())
        DeleteFileW(part.c_str());
    return error;
}

#else

std::string replaceFileWhole(const std::filesystem::path &target, std::string_view bytes)
{
    const std::filesystem::path part = temporaryPathOf(target);
    std::string error;
    const int fd = openLockedTemporary(part, &error);
    if (fd < 0)
        return error;
    // The file may hold what a killed writer left.
    if (::ftruncate(fd, 0) != 0 || !writeAll(fd, bytes))
        error = failure("cannot write", part, errno);
    else if (::fsync(fd) != 0)
        error = failure("cannot sync", part, errno);
    else if (::rename(part.c_str(), target.c_str()) != 0)
        error = failure("cannot rename", part, errno);
    if (error.empty())
        syncFolder(target.parent_path().empty() ? std::filesystem::path(".")
                                                : target.parent_path());
    else
        // Still under our lock, so the name is ours to delete.
        ::unlink(part.c_str());
    ::close(fd);
    return error;
}

#endif

} // namespace velto::engine
