#pragma once
// A hash for maps and sets keyed by std::string that are looked up by
// std::string_view (or a literal) without building a string first:
//   std::unordered_map<std::string, int, eng::StringHash, std::equal_to<>>

#include <cstddef>
#include <functional>
#include <string_view>

namespace eng {

struct StringHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};

}  // namespace eng
