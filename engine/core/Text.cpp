/*
 * Copies text byte by byte, swapping control bytes for printable escapes: byte 0x1b, for instance,
 * comes out as the four characters \x1b.
 */
#include "engine/core/Text.h"

#include <fmt/format.h>

namespace eng {

std::string escapeControls(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (!isControl(c)) {
      out += c;
      continue;
    }
    switch (c) {
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += fmt::format("\\x{:02x}", static_cast<unsigned char>(c));
    }
  }
  return out;
}

}  // namespace eng
