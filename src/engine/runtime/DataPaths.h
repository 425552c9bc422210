// Where the game's files are outside its save: the installed data, found from the binary's own
// location so that it runs from any working directory, and the user's configuration folder.
#pragma once
#include <filesystem>

namespace eng {

// The installed data folder of the running binary, or empty when it is not installed that way.
std::filesystem::path installedDataDir();

// $XDG_CONFIG_HOME, else ~/.config; empty when neither is known. The game's own files go in
// its "ridgeflip" sub-folder.
std::filesystem::path userConfigDir();

}  // namespace eng
