#pragma once
// Every game object and component is an `Object` with a generation-checked id. Handles (`Ref<T>`)
// store the id, never a pointer, so a handle to something destroyed resolves to null, even after its
// slot has been reused by a newer object.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace tf {

/// Slot index plus generation. Generation 0 is never handed out: a zero id is the null id.
struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;
  constexpr bool IsNull() const { return generation == 0; }
  constexpr bool operator==(const ObjectId&) const = default;
};

struct ObjectIdHash {
  size_t operator()(ObjectId id) const {
    return std::hash<uint64_t>{}((uint64_t(id.index) << 32) ^ id.generation);  // size_t may be 32 bits
  }
};

class Object {
public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId Id() const { return id_; }

  /// The live object with this id, or null when it has been destroyed (or the id is null).
  static Object* Resolve(ObjectId id);

private:
  ObjectId id_;
};

} // namespace tf
