/*
 * Reads floating point through fast_float and integers through std::from_chars, with a range check
 * of its own for the former. The public overloads are thin fronts for two templates: parse, which
 * may stop before the end of the text, and whole, which refuses leftovers. Both write the result
 * only on success.
 */
#include "engine/core/Number.h"

#include <fast_float/fast_float.h>

#include <cmath>
#include <type_traits>

namespace eng {
namespace {

// fast_float rounds an out-of-range value to infinity or zero and calls it a success.
bool outOfRange(const char* first, const char* last, double value) {
    if (std::isinf(value)) {
        // Infinity made from digits is an overflow, while spelled-out infinity is not: 1e999 gives
        // true, -inf gives false.
        const char* p = first + (first < last && *first == '-');
        return p < last && *p != 'i' && *p != 'I';
    }
    if (value != 0.0) return false;
    // Zero is an underflow if a non-zero digit stands before the exponent: 1e-999 has one, 0e5
    // does not.
    for (const char* p = first; p < last && *p != 'e' && *p != 'E'; ++p)
        if (*p >= '1' && *p <= '9') return true;
    return false;
}

template <class T>
std::from_chars_result parse(const char* first, const char* last, T& out) {
    T v{};
    auto r = fast_float::from_chars(first, last, v);
    if (r.ec != std::errc()) return {r.ptr, r.ec};
    // The check ends at r.ptr, so text after the number has no say in it.
    if (outOfRange(first, r.ptr, static_cast<double>(v))) return {r.ptr, std::errc::result_out_of_range};
    out = v;
    return {r.ptr, std::errc()};
}

template <class T>
bool whole(std::string_view text, T& out) {
    T v{};
    std::from_chars_result r;
    if constexpr (std::is_floating_point_v<T>) r = parse(text.data(), text.data() + text.size(), v);
    else r = std::from_chars(text.data(), text.data() + text.size(), v);
    // 12x stops at the x, short of the end, and is refused.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
    out = v;
    return true;
}

}  // namespace

std::from_chars_result fromChars(const char* first, const char* last, float& out) { return parse(first, last, out); }
std::from_chars_result fromChars(const char* first, const char* last, double& out) { return parse(first, last, out); }
bool parseWhole(std::string_view text, float& out) { return whole(text, out); }
bool parseWhole(std::string_view text, double& out) { return whole(text, out); }
bool parseWhole(std::string_view text, int& out) { return whole(text, out); }
bool parseWhole(std::string_view text, unsigned& out) { return whole(text, out); }

}  // namespace eng
