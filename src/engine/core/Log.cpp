#include "engine/core/Log.h"

#include <cstdio>
#include <set>
#include <string>

namespace eng {

namespace {
std::string& program() {
    static std::string p = "ridgeflip";
    return p;
}
LogListener& listener() {
    static LogListener l;
    return l;
}
std::set<std::string, std::less<>>& reportedWiring() {
    static std::set<std::string, std::less<>> s;
    return s;
}
LogCapture*& capture() {
    static LogCapture* c = nullptr;
    return c;
}
void report(LogKind kind, std::string_view message) {
    if (LogCapture* c = capture()) {
        c->take(kind, message);
        return;
    }
    std::fprintf(stderr, "%s: %s%.*s\n", program().c_str(), kind == LogKind::Wiring ? "wiring: " : "",
                 static_cast<int>(message.size()), message.data());
    if (listener()) listener()(kind, message);
}

}  // namespace

void setLogProgram(std::string_view p) { program() = std::string(p); }

void logProblem(std::string_view message) { report(LogKind::Problem, message); }

void logWiring(std::string_view message) {
    if (!reportedWiring().emplace(message).second) return;
    report(LogKind::Wiring, message);
}

LogListener setLogListener(LogListener l) {
    LogListener old = std::move(listener());
    listener() = std::move(l);
    return old;
}

LogCapture::LogCapture() : outer_(capture()) {
    capture() = this;
    reportedWiring().clear();
}

LogCapture::~LogCapture() { capture() = outer_; }

std::string LogCapture::text() const {
    std::string out;
    for (const auto* list : {&problems_, &wiring_})
        for (const std::string& line : *list) out += line + "\n";
    return out;
}

}  // namespace eng
