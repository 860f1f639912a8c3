#include "engine/core/Object.h"

#include <vector>

namespace eng {
namespace {

struct SlotTable {
  std::vector<uint32_t> generations{0};  // slot 0 is never used: default handles stay empty
  std::vector<uint32_t> free;
};

// Made on first use and never destroyed: objects may end in static
// destructors after main (a world held in a static, made before the first
// object), and the table must still be there for them.
SlotTable& table() {
  static SlotTable* const t = new SlotTable;
  return *t;
}

}  // namespace

Object::Object() {
  SlotTable& t = table();
  if (!t.free.empty()) {
    slot_ = t.free.back();
    t.free.pop_back();
  } else {
    slot_ = static_cast<uint32_t>(t.generations.size());
    t.generations.push_back(0);
  }
  generation_ = ++t.generations[slot_];
}

Object::~Object() {
  SlotTable& t = table();
  ++t.generations[slot_];
  t.free.push_back(slot_);
}

bool Object::alive(uint32_t slot, uint32_t generation) {
  const SlotTable& t = table();
  return slot < t.generations.size() && t.generations[slot] == generation;
}

}  // namespace eng
