// The host of a desktop or development run: no classes, no activity, every call answers the
// zero of its type. Callers see an empty activity and take their no-host paths.
#pragma once
#include "engine/host/HostBridge.h"

namespace eng {

class NullHost : public HostBridge {
public:
    HostRef findClass(std::string_view) override { return {}; }
    HostRef getStaticField(HostRef, std::string_view) override { return {}; }
    void call(HostRef, std::string_view, const HostArg&) override {}
    bool callBool(HostRef, std::string_view, const HostArg&) override { return false; }
    std::int32_t callInt(HostRef, std::string_view, const HostArg&) override { return 0; }
    float callFloat(HostRef, std::string_view, const HostArg&) override { return 0.f; }
    std::string callString(HostRef, std::string_view, const HostArg&) override { return {}; }
};

}  // namespace eng
