/*
 * Checks that escapeControls spells out control bytes as visible escapes and leaves other text,
 * backslashes and UTF-8 included, as it was.
 */
#include "engine/core/Text.h"

#include <gtest/gtest.h>

#include <string>

namespace eng {
namespace {

TEST(EscapeControls, control_bytes_are_written_out_and_everything_else_passes) {
  // The nul case passes its length, 8, because a string made from the bare literal would end at
  // the zero byte.
  const std::pair<std::string, std::string> cases[] = {
      {"plain text", "plain text"},
      {"\x1b[31mred", "\\x1b[31mred"},
      {"bell\x07", "bell\\x07"},
      {std::string("nul\0byte", 8), "nul\\x00byte"},
      {"del\x7f", "del\\x7f"},
      {"tab\there\nnext\rline", "tab\\there\\nnext\\rline"},
      {"back\\slash", "back\\slash"},
      {"\xC3\xA9t\xC3\xA9 \xE2\x9C\x93", "\xC3\xA9t\xC3\xA9 \xE2\x9C\x93"},  // UTF-8 stays
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(escapeControls(in), out);
}

}  // namespace
}  // namespace eng
