// The folder that holds a player's save files (the preference store, and anything else kept
// beside it). One copy of the game owns a folder at a time: the owner holds an exclusive lock
// on the folder's lock file for as long as it runs, and the kernel drops the lock however the
// process ends. A copy that finds the folder owned by another, or cannot write in it, may read
// the files there but writes none; `problem` says why, in words fit for the player.
//
//   SaveFolder folder(dir);
//   if (folder.owned()) writeBestRun(folder.file("best.run"));
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

class SaveFolder {
public:
    static constexpr const char* kLockFile = "ridgeflip.lock";

    // Creates the folder when missing and tries to own it.
    explicit SaveFolder(std::filesystem::path directory);
    SaveFolder() = default;   ///< no folder: nothing can be read or written
    ~SaveFolder();
    SaveFolder(const SaveFolder&) = delete;
    SaveFolder& operator=(const SaveFolder&) = delete;

    const std::filesystem::path& path() const { return dir_; }
    std::filesystem::path file(std::string_view name) const { return dir_ / name; }
    bool exists() const { return exists_; }   ///< the folder is there to read from
    bool owned() const { return lockFd_ >= 0; }   ///< this process may write in it
    // Why this process may not write in the folder; empty when it owns it.
    const std::string& problem() const { return problem_; }

private:
    std::filesystem::path dir_;
    bool exists_ = false;
    int lockFd_ = -1;
    std::string problem_;
};

}  // namespace eng
