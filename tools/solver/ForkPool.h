// Runs jobs in forked copies of this process, up to `width` at once. A fork carries the whole
// simulation as it stands, so a race stepped to a tick is tried many ways from there without
// replaying its beginning; each copy hands back plain values through a pipe and exits.
// Results come back in job order, whatever order the copies finish in.
#pragma once
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

class ForkPool {
public:
    explicit ForkPool(int width) : width_(width < 1 ? 1 : width) {}

    // Job i returns the values of T it found; an empty optional stands for a copy that died
    // or could not be forked (the reason is in `error` when given).
    template <class T>
    std::vector<std::optional<std::vector<T>>> run(int count, const std::function<std::vector<T>(int)>& job,
                                                   std::string* error = nullptr) const {
        static_assert(std::is_trivially_copyable_v<T>);
        auto bytes = runBytes(count, [&](int i) {
            std::vector<T> v = job(i);
            std::string b(v.size() * sizeof(T), '\0');
            if (!v.empty()) std::memcpy(b.data(), v.data(), b.size());
            return b;
        }, error);
        std::vector<std::optional<std::vector<T>>> out(bytes.size());
        for (size_t i = 0; i < bytes.size(); ++i) {
            if (!bytes[i] || bytes[i]->size() % sizeof(T) != 0) continue;
            std::vector<T> v(bytes[i]->size() / sizeof(T));
            if (!v.empty()) std::memcpy(v.data(), bytes[i]->data(), bytes[i]->size());
            out[i] = std::move(v);
        }
        return out;
    }

private:
    std::vector<std::optional<std::string>> runBytes(int count, const std::function<std::string(int)>& job,
                                                     std::string* error) const;
    int width_;
};
