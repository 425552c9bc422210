#pragma once
// Decimal text to float and double for every parser of the game and its tools. Not every
// standard library has std::from_chars for floating point (libc++, which phone toolchains use,
// lacks it), so this is the one place that reads them, with std::from_chars's contract: no
// leading '+' or space, no locale, `ptr` past the last character used; a value beyond the
// type's range (overflow to infinity, or non-zero digits underflowing to zero) is
// result_out_of_range and leaves `out` as it was. "inf" and "nan" are read as themselves.
#include <charconv>
#include <string_view>

namespace eng {

std::from_chars_result fromChars(const char* first, const char* last, float& out);
std::from_chars_result fromChars(const char* first, const char* last, double& out);

// The whole of `text` is one number (nothing before or after it); `out` is left alone
// otherwise, and for a whole number beyond the type's range.
bool parseWhole(std::string_view text, float& out);
bool parseWhole(std::string_view text, double& out);
bool parseWhole(std::string_view text, int& out);
bool parseWhole(std::string_view text, unsigned& out);

}  // namespace eng
