// Linked into every test program: a wiring mistake the engine log reports (an empty hub link
// a component needs, a delayed call by an unknown name) fails the running test. A test that
// provokes one on purpose catches it with eng::LogCapture.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"

namespace {

const bool installed = [] {
    eng::setLogListener([](eng::LogKind kind, std::string_view message) {
        if (kind == eng::LogKind::Wiring) ADD_FAILURE() << "wiring mistake: " << std::string(message);
    });
    return true;
}();

}  // namespace
