// The one way the game reports a problem it plays on: one line through SDL's log (stderr on a
// desktop, the system log on a phone), prefixed with the program's name. Two kinds:
//   problems — missing or malformed content, resources, devices: reported each time;
//   wiring mistakes — the game's own parts not put together right (a hub link a component needs
//     is empty, a delayed call names an operation the component does not have): reported the
//     first time each happens, prefixed "wiring: ". Tests fail on them (tests/support).
// Output that is the program's product (a JSON report, --print-save) is not a report.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogKind { Problem, Wiring };

void logProblem(std::string_view message);
void logWiring(std::string_view message);
void setLogProgram(std::string_view program);   ///< "ridgeflip" unless the app says otherwise

// Sees every report as it is made (after the once-only filter of wiring mistakes); the test
// harness installs one. Returns the listener it replaces.
using LogListener = std::function<void(LogKind, std::string_view)>;
LogListener setLogListener(LogListener listener);

// While one lives, reports are collected by it instead of being written or passed to the
// listener: for tests that provoke a report on purpose and check it. Starting one forgets
// which wiring mistakes were already reported, so each test sees its own first time.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& problems() const { return problems_; }
    const std::vector<std::string>& wiring() const { return wiring_; }
    // All reports of both kinds, one per line.
    std::string text() const;

    void take(LogKind kind, std::string_view message) {
        (kind == LogKind::Wiring ? wiring_ : problems_).emplace_back(message);
    }

private:
    std::vector<std::string> problems_, wiring_;
    LogCapture* outer_ = nullptr;
};

}  // namespace eng
