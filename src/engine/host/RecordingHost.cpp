/*
 * Stands in for a real host with tables that a test fills beforehand. Lookups read classes_ and
 * fields_ and are not recorded; the call methods append to calls_, and those with a result then
 * consult results_ through scripted(). methods() and textArgs() read the log back in order.
 */
#include "engine/host/RecordingHost.h"

namespace eng {

HostRef RecordingHost::defineClass(const std::string& name) {
    HostRef ref = defineObject();
    // Defining a name twice replaces its id; fields set under the old id do not carry over.
    classes_[name] = ref;
    return ref;
}

// Ids start at 1, because a HostRef with id 0 counts as none.
HostRef RecordingHost::defineObject() { return HostRef{nextId_++}; }

void RecordingHost::setStaticField(HostRef cls, const std::string& field, HostRef value) {
    fields_[{cls.id, field}] = value;
}

std::vector<std::string> RecordingHost::methods() const {
    std::vector<std::string> out;
    for (const Call& c : calls_) out.push_back(c.method);
    return out;
}

std::vector<std::string> RecordingHost::textArgs(const std::string& method) const {
    std::vector<std::string> out;
    // get_if gives null for an int or an absent argument, so those calls are left out.
    for (const Call& c : calls_)
        if (c.method == method)
            if (auto* s = std::get_if<std::string>(&c.arg)) out.push_back(*s);
    return out;
}

HostRef RecordingHost::findClass(std::string_view className) {
    auto it = classes_.find(className);
    return it == classes_.end() ? HostRef{} : it->second;
}

HostRef RecordingHost::getStaticField(HostRef cls, std::string_view field) {
    auto it = fields_.find(std::pair<std::int64_t, std::string>{cls.id, std::string(field)});
    return it == fields_.end() ? HostRef{} : it->second;
}

template <class T>
T RecordingHost::scripted(HostRef target, std::string_view method, const HostArg& arg) {
    // Logged before the lookup, so a call without a script is recorded too.
    calls_.push_back({target, std::string(method), arg});
    auto it = results_.find(method);
    // A result counts only when its stored type is exactly T: an int 5 scripted for a method read
    // with callFloat() gives 0.
    if (it != results_.end())
        if (auto* v = std::get_if<T>(&it->second)) return *v;
    return T{};
}

void RecordingHost::call(HostRef target, std::string_view method, const HostArg& arg) {
    calls_.push_back({target, std::string(method), arg});
}
bool RecordingHost::callBool(HostRef target, std::string_view method, const HostArg& arg) {
    return scripted<bool>(target, method, arg);
}
std::int32_t RecordingHost::callInt(HostRef target, std::string_view method, const HostArg& arg) {
    return scripted<std::int32_t>(target, method, arg);
}
float RecordingHost::callFloat(HostRef target, std::string_view method, const HostArg& arg) {
    return scripted<float>(target, method, arg);
}
std::string RecordingHost::callString(HostRef target, std::string_view method, const HostArg& arg) {
    return scripted<std::string>(target, method, arg);
}

}  // namespace eng
