// A host for tests: classes and objects are declared by the test, every method invocation is
// recorded letter-exact with its target and argument, and results are scripted per method
// name (a method without a script answers the zero of its type).
#pragma once
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/host/HostBridge.h"

namespace eng {

class RecordingHost : public HostBridge {
public:
    struct Call {
        HostRef target;
        std::string method;
        HostArg arg;
    };
    using Result = std::variant<bool, std::int32_t, float, std::string>;

    HostRef defineClass(const std::string& name);
    HostRef defineObject();
    void setStaticField(HostRef cls, const std::string& field, HostRef value);
    void setResult(const std::string& method, Result result) { results_[method] = std::move(result); }

    const std::vector<Call>& calls() const { return calls_; }
    std::vector<std::string> methods() const;           ///< the invoked method names in order
    std::vector<std::string> textArgs(const std::string& method) const;  ///< text arguments of that method
    void clearCalls() { calls_.clear(); }

    HostRef findClass(std::string_view className) override;
    HostRef getStaticField(HostRef cls, std::string_view field) override;
    void call(HostRef target, std::string_view method, const HostArg& arg) override;
    bool callBool(HostRef target, std::string_view method, const HostArg& arg) override;
    std::int32_t callInt(HostRef target, std::string_view method, const HostArg& arg) override;
    float callFloat(HostRef target, std::string_view method, const HostArg& arg) override;
    std::string callString(HostRef target, std::string_view method, const HostArg& arg) override;

private:
    template <class T> T scripted(HostRef target, std::string_view method, const HostArg& arg);

    std::int64_t nextId_ = 1;
    std::map<std::string, HostRef, std::less<>> classes_;
    std::map<std::pair<std::int64_t, std::string>, HostRef, std::less<>> fields_;
    std::map<std::string, Result, std::less<>> results_;
    std::vector<Call> calls_;
};

}  // namespace eng
