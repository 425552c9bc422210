/*
 * Turns a report into one line, which goes to the live capture or else to SDL's log and then the
 * listener. logProblem passes straight on, while logWiring first drops a text it has already seen.
 * The program name, listener, seen texts and current capture are function-local statics, so a
 * report made during static initialisation finds them built.
 */
#include "engine/core/Log.h"

#include <SDL_log.h>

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
#if !defined(__ANDROID__)
// SDL prefixes each line with its priority; the game's lines go to stderr as they are.
void plainLine(void*, int, SDL_LogPriority, const char* line) { std::fprintf(stderr, "%s\n", line); }
#endif

// Through SDL's log, which on a phone is the system log (stderr is seen by no one there).
void write(LogKind kind, const std::string& line) {
#if !defined(__ANDROID__)
    // The static's initialiser installs the output function once, at the first line written.
    static const bool plain = (SDL_LogSetOutputFunction(plainLine, nullptr), true);
    (void)plain;
#endif
    // The line is passed as an argument, so a percent sign in it is not read as a format.
    SDL_LogMessage(SDL_LOG_CATEGORY_APPLICATION, kind == LogKind::Wiring ? SDL_LOG_PRIORITY_ERROR : SDL_LOG_PRIORITY_WARN,
                   "%s", line.c_str());
}

void report(LogKind kind, std::string_view message) {
    if (LogCapture* c = capture()) {
        c->take(kind, message);
        return;
    }
    write(kind, program() + ": " + (kind == LogKind::Wiring ? "wiring: " : "") + std::string(message));
    if (listener()) listener()(kind, message);
}

}  // namespace

void setLogProgram(std::string_view p) { program() = std::string(p); }

void logProblem(std::string_view message) { report(LogKind::Problem, message); }

void logWiring(std::string_view message) {
    // Only exactly the same text counts as seen, and a report that went to a capture counts too.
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

// Puts the enclosing capture back, so nested captures must end in reverse order.
LogCapture::~LogCapture() { capture() = outer_; }

std::string LogCapture::text() const {
    std::string out;
    // Problems come first and wiring mistakes after them, not in the order reported.
    for (const auto* list : {&problems_, &wiring_})
        for (const std::string& line : *list) out += line + "\n";
    return out;
}

}  // namespace eng
