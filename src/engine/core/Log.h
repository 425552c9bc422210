// Problems the game reports and plays on (missing content, bad data): one line on stderr,
// prefixed with the program's name.
#pragma once
#include <string_view>

namespace eng {

void logProblem(std::string_view message);
void setLogProgram(std::string_view program);   ///< "ridgeflip" unless the app says otherwise

}  // namespace eng
