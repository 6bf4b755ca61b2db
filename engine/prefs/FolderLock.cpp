#include "engine/prefs/FolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Engine {

FolderLock::FolderLock(const std::filesystem::path& file) {
    const std::string name = file.string();
    _fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    // A read-only folder may still hold the lock file of an earlier run: a read-only descriptor locks as well.
    if (_fd < 0) _fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (_fd < 0) {
        _reason = "cannot open the lock file '" + name + "': " + std::strerror(errno);
        return;
    }
    if (::flock(_fd, LOCK_EX | LOCK_NB) == 0) {
        _state = State::Held;
        return;
    }
    const int error = errno;
    ::close(_fd);
    _fd = -1;
    if (error == EWOULDBLOCK) {
        _state = State::InUse;
        _reason = "another process holds '" + name + "'";
    } else {
        _reason = "cannot lock '" + name + "': " + std::strerror(error);
    }
}

FolderLock::~FolderLock() {
    if (_fd >= 0) ::close(_fd);  // closing the last descriptor lets the lock go
}

}  // namespace Engine
