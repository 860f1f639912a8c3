#pragma once
// Numbers read from outside the program (command line, scenario files): the
// whole text must be the number, and nothing non-finite gets through.

#include <cstdint>
#include <optional>
#include <string_view>

namespace app {

/// A decimal integer with an optional leading '-'; nullopt for anything else
/// (trailing text, a fraction, out of the 64-bit range).
std::optional<int64_t> parseInteger(std::string_view text);

/// A finite decimal number ("2", "-0.5", "1e3"); nullopt for nan, inf or
/// anything that is not entirely a number.
std::optional<double> parseNumber(std::string_view text);

}  // namespace app
