#pragma once
// Text from outside the program (a scenario's words, stored keys and
// values, names in data files) on its way to a terminal: control bytes are
// shown escaped, so that an ESC, a BEL or a NUL in a key cannot recolour,
// beep or cut the output.

#include <string>
#include <string_view>

namespace eng {

/// `text` with each control byte (below 0x20, and DEL) written as \xHH,
/// except a tab, a newline and a carriage return, written \t \n \r. A
/// backslash stays as it is; every other byte too (UTF-8 passes through).
std::string escapeControls(std::string_view text);

/// Whether `c` is a byte escapeControls rewrites.
constexpr bool isControl(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u < 0x20 || u == 0x7f;
}

}  // namespace eng
