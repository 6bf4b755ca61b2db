#pragma once
// One process per data folder: an exclusive flock on a lock file inside it,
// held while this object lives (the kernel lets go when the process dies, so
// a crash never leaves the folder locked). A second process asking for the
// same folder is told it is in use and must not touch it: two games on one
// store overwrite each other's progress.
//
// A folder where the lock file can be neither made nor opened (read-only,
// with no lock file yet) cannot be written by anyone either: the lock is then
// Unavailable, and the caller goes on, keeping nothing.
#include <filesystem>
#include <string>

namespace Engine {

class FolderLock {
public:
    enum class State { Held, InUse, Unavailable };

    /// Takes the lock on `file` (created when missing) without waiting.
    explicit FolderLock(const std::filesystem::path& file);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State GetState() const { return _state; }
    bool IsHeld() const { return _state == State::Held; }
    /// Why the lock is not held (empty when it is).
    const std::string& Reason() const { return _reason; }

private:
    int _fd = -1;
    State _state = State::Unavailable;
    std::string _reason;
};

}  // namespace Engine
