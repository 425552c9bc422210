/*
 * Creates the folder and takes a lock on a file in it; a held descriptor is what ownership means.
 * Each failure returns early with problem_ set.
 */
#include "engine/prefs/SaveFolder.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace eng {

SaveFolder::SaveFolder(std::filesystem::path directory) : dir_(std::move(directory)) {
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    exists_ = std::filesystem::is_directory(dir_, ec);
    if (!exists_) {
        problem_ = dir_.string() + ": cannot create the save folder (" + (ec ? ec.message() : "not a folder") + ")";
        return;
    }
    std::string lock = file(kLockFile).string();
    // O_CLOEXEC keeps the descriptor out of programs this process starts, which could otherwise
    // hold the lock after the game ends.
    int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        problem_ = lock + ": cannot write in the save folder (" + std::strerror(errno) + ")";
        return;
    }
    // LOCK_NB makes a taken lock fail at once instead of waiting.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close may overwrite errno.
        int err = errno;
        ::close(fd);
        problem_ = err == EWOULDBLOCK
                       ? dir_.string() + ": another copy of the game is using this save folder"
                       : lock + ": cannot lock the save folder (" + std::strerror(err) + ")";
        return;
    }
    lockFd_ = fd;
}

SaveFolder::~SaveFolder() {
    if (lockFd_ >= 0) ::close(lockFd_);   // closing drops the lock
}

}  // namespace eng
