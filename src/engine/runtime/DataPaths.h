// Where an installed game keeps its data: <prefix>/share/ridgeflip beside <prefix>/bin, found
// from the binary's own location so that it runs from any working directory.
#pragma once
#include <filesystem>

namespace eng {

// The installed data folder of the running binary, or empty when it is not installed that way.
std::filesystem::path installedDataDir();

}  // namespace eng
