#include "runtime/core/object.h"

namespace tf {
namespace {

// One table for the whole process: handles stay valid across engines and scenes.
struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

struct ObjectTable {
  std::vector<Slot> slots{Slot{}};  // slot 0 unused so that index 0 never resolves
  std::vector<uint32_t> free;
};

ObjectTable& Table() {
  static ObjectTable table;
  return table;
}

} // namespace

Object::Object() {
  ObjectTable& t = Table();
  uint32_t index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    index = uint32_t(t.slots.size());
    t.slots.push_back(Slot{});
  }
  t.slots[index].object = this;
  id_ = {index, t.slots[index].generation};
}

Object::~Object() {
  ObjectTable& t = Table();
  Slot& s = t.slots[id_.index];
  s.object = nullptr;
  if (++s.generation == 0) s.generation = 1;
  t.free.push_back(id_.index);
}

Object* Object::Resolve(ObjectId id) {
  const ObjectTable& t = Table();
  if (id.index >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[id.index];
  return s.generation == id.generation ? s.object : nullptr;
}

} // namespace tf
