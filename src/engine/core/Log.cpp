#include "engine/core/Log.h"

#include <cstdio>
#include <string>

namespace eng {

namespace {
std::string& program() {
    static std::string p = "ridgeflip";
    return p;
}
}  // namespace

void setLogProgram(std::string_view p) { program() = std::string(p); }

void logProblem(std::string_view message) {
    std::fprintf(stderr, "%s: %.*s\n", program().c_str(), static_cast<int>(message.size()), message.data());
}

}  // namespace eng
