#pragma once

#include <cerrno>
#include <cstddef>
#include <optional>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velto_windows_apps {

// Icons and theme files come from folders anyone can write to: a FIFO there would block a read
// for good, a device would never end, a folder is no file. This reads `path` only when it is a
// regular file of at most `maxBytes`, without ever blocking in open(); nullopt otherwise.
inline std::optional<std::string> ReadRegularFile(const std::string &path, std::size_t maxBytes)
{
    struct stat info;
    // stat() first: opening some devices has effects of its own, so they are never opened.
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)
        || static_cast<std::size_t>(info.st_size) > maxBytes)
        return std::nullopt;
    // O_NONBLOCK: should the path have been swapped for a FIFO since, open() still returns.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    std::optional<std::string> contents;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)
        && static_cast<std::size_t>(info.st_size) <= maxBytes) {
        std::string data(static_cast<std::size_t>(info.st_size), '\0');
        std::size_t filled = 0;
        bool failed = false;
        // The file may shrink or grow while it is read: stop at its end or at the cap.
        while (filled < data.size()) {
            const ssize_t got = ::read(fd, data.data() + filled, data.size() - filled);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                failed = true;
                break;
            }
            if (got == 0)
                break;
            filled += static_cast<std::size_t>(got);
        }
        if (!failed) {
            data.resize(filled);
            contents = std::move(data);
        }
    }
    ::close(fd);
    return contents;
}

} // namespace velto_windows_apps
