/*
 * Keeps scenes in a vector whose position is the build index, so an index lookup is a bounds
 * check, while names are searched linearly.
 */
#include "engine/core/Scene.h"

namespace eng {

int BuildList::add(std::string name, Builder build) {
  const int index = size();
  entries_.push_back({index, std::move(name), std::move(build)});
  return index;
}

void BuildList::alias(std::string name, int buildIndex) { aliases_.emplace_back(std::move(name), buildIndex); }

const BuildList::Entry* BuildList::byIndex(int index) const {
  if (index < 0 || index >= size()) return nullptr;
  return &entries_[static_cast<size_t>(index)];
}

const BuildList::Entry* BuildList::byName(std::string_view name) const {
  for (const Entry& e : entries_)
    if (e.name == name) return &e;
  // Aliases come second, so a scene's own name wins over an equal alias.
  for (const auto& [alias, index] : aliases_)
    if (alias == name) return byIndex(index);
  return nullptr;
}

}  // namespace eng
