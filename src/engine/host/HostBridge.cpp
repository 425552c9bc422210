/*
 * Holds the one host pointer shared by the whole program, without owning it, and passes host
 * callbacks on as scene messages. The NullHost fallback is built on first use.
 */
#include "engine/host/HostBridge.h"

#include "engine/core/Scene.h"
#include "engine/host/NullHost.h"

namespace eng {

namespace {
HostBridge* g_current = nullptr;
}

HostBridge& HostBridge::current() {
    static NullHost none;
    return g_current ? *g_current : none;
}

void HostBridge::setCurrent(HostBridge* host) { g_current = host; }

bool HostBridge::deliverCallback(std::string_view objectName, std::string_view operation, const Value& arg) {
    return sendMessage(objectName, operation, arg);
}

}  // namespace eng
