// The bridge to the application's host (the Android activity): look up a host class by name,
// read one of its static fields, invoke an instance method by name with no or one argument
// (a 32-bit integer or a text) and a typed result. The host answers with named callbacks that
// reach a named scene object through deliverCallback.
//
// Game code reaches the bridge through current(); without a host that is a NullHost, whose
// lookups find nothing, so callers take their no-host paths.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Value.h"

namespace eng {

// An object of the host (a class or an instance); 0 is none.
struct HostRef {
    std::int64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const HostRef&) const = default;
};

// The one argument of a host method: none, an int or a text.
using HostArg = std::variant<std::monostate, std::int32_t, std::string>;

class HostBridge {
public:
    virtual ~HostBridge() = default;

    virtual HostRef findClass(std::string_view className) = 0;
    virtual HostRef getStaticField(HostRef cls, std::string_view field) = 0;

    virtual void call(HostRef target, std::string_view method, const HostArg& arg = {}) = 0;
    virtual bool callBool(HostRef target, std::string_view method, const HostArg& arg = {}) = 0;
    virtual std::int32_t callInt(HostRef target, std::string_view method, const HostArg& arg = {}) = 0;
    virtual float callFloat(HostRef target, std::string_view method, const HostArg& arg = {}) = 0;
    virtual std::string callString(HostRef target, std::string_view method, const HostArg& arg = {}) = 0;

    // The host in use: the one set by the application, else a NullHost.
    static HostBridge& current();
    static void setCurrent(HostBridge* host);   ///< not owned; nullptr returns to no host

    // A callback of the host: runs `operation` on the scene object named `objectName` on the
    // game thread. False when no live object takes it.
    static bool deliverCallback(std::string_view objectName, std::string_view operation, const Value& arg = {});
};

}  // namespace eng
