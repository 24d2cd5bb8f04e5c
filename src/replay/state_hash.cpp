/*
 * Turns the running game into a comparable value in three stages. CaptureGameState copies the live
 * state out of the engine, HashGameState reduces it to one number, and Summarize adds small
 * digests per object so that FirstDifference can name what diverged. Objects are matched by their
 * place in the list, so the capture order is part of the result.
 */
#include "replay/state_hash.h"

#include <cstring>
#include <string_view>

#include <fmt/format.h>

#include "player/health_handler.h"
#include "run/level_run_link.h"
#include "runtime/core/engine.h"
#include "runtime/core/random.h"
#include "runtime/core/transform.h"
#include "save/save_system.h"
#include "save/serialization_management.h"

namespace tf {
namespace {

// FNV-1a over 64-bit words, each word mixed first so that nearby values spread.
class Hasher {
public:
  // The running hash is multiplied after each word is mixed in, so the order of the words matters
  // as well as their values.
  void Word(uint64_t v) {
    v ^= v >> 33;
    v *= 0xff51afd7ed558ccdULL;
    v ^= v >> 33;
    h_ = (h_ ^ v) * 0x100000001b3ULL;
  }
  void Float(float f) {
    uint32_t bits = 0;  // std::bit_cast is missing from the browser build's C++ library
    // Hashing the bits makes the comparison exact: even 0.0 and -0.0 count as different.
    std::memcpy(&bits, &f, sizeof bits);
    Word(bits);
  }
  void Text(std::string_view s) {
    // The length goes first so that neighbouring texts cannot run together: "ab", "c" and "a",
    // "bc" hash different words.
    Word(s.size());
    // The cast keeps bytes above 127 the same whether char is signed or not on the platform.
    for (char c : s) Word(uint8_t(c));
  }
  void Position(Vec3 p) {
    Float(p.x);
    Float(p.y);
    Float(p.z);
  }
  void Rotation(Quat q) {
    Float(q.x);
    Float(q.y);
    Float(q.z);
    Float(q.w);
  }
  void Health(const std::optional<int32_t>& health) {
    // The leading flag tells an object without health (0) from one whose health is 0 (1, then 0).
    Word(health ? 1 : 0);
    if (health) Word(uint32_t(*health));
  }
  uint64_t value() const { return h_; }
  // Folds all four 16-bit quarters together, so every part of the hash counts: 0x0001000200030004
  // gives 1 ^ 2 ^ 3 ^ 4 = 4.
  uint16_t Fold() const { return uint16_t(h_ ^ (h_ >> 16) ^ (h_ >> 32) ^ (h_ >> 48)); }

private:
  uint64_t h_ = 0xcbf29ce484222325ULL;
};

void CaptureTree(const GameObject& root, std::vector<ObjectState>& out) {
  root.VisitTree(false, [&](const GameObject& o) {
    if (o.IsBeingDestroyed()) return true;
    ObjectState s{o.name(), o.transform().position(), o.transform().rotation(), std::nullopt};
    if (const HealthHandler* health = o.GetComponent<HealthHandler>()) s.health = health->CurrentHealth();
    out.push_back(std::move(s));
    return true;
  });
}

} // namespace

GameState CaptureGameState(const Engine& engine) {
  GameState state;
  state.scene = engine.activeScene().name();
  for (const Scene* scene : {&engine.activeScene(), &engine.persistentScene()})
    for (const GameObject* root : scene->roots())
      if (!root->IsBeingDestroyed()) CaptureTree(*root, state.objects);
  // The run's counters take precedence. Without a run, coins come from the save if it is loaded
  // and has the key; otherwise they stay 0, as the score does.
  if (const LevelRunLink* run = LevelRunLink::Current()) {
    state.score = run->score.Value();
    state.coins = run->coins.Value();
  } else if (SaveSystem::data() && SaveSystem::HasKey(SerializationManagement::coins)) {
    state.coins = SaveSystem::GetInt(SerializationManagement::coins);
  }
  state.random = Random::StateDigest();
  return state;
}

uint64_t HashGameState(const GameState& state) {
  Hasher h;
  h.Text(state.scene);
  h.Word(state.objects.size());
  for (const ObjectState& o : state.objects) {
    h.Text(o.name);
    h.Position(o.position);
    h.Rotation(o.rotation);
    h.Health(o.health);
  }
  h.Word(uint32_t(state.score));
  h.Word(uint32_t(state.coins));
  h.Word(state.random);
  return h.value();
}

uint64_t GameStateHash(const Engine& engine) { return HashGameState(CaptureGameState(engine)); }

StateSummary Summarize(const GameState& state) {
  StateSummary s{HashGameState(state), state.scene, state.score, state.coins, state.random, {}};
  s.objects.reserve(state.objects.size());
  for (const ObjectState& o : state.objects) {
    // Fresh hashers for each object keep a digest dependent on its one field, so a change in one
    // object does not alter the digests of those after it.
    Hasher position, rotation, health;
    position.Position(o.position);
    rotation.Rotation(o.rotation);
    health.Health(o.health);
    s.objects.push_back({o.name, position.Fold(), rotation.Fold(), health.Fold()});
  }
  return s;
}

std::string FirstDifference(const StateSummary& recorded, const StateSummary& replayed) {
  // The full hash decides; the parts below only serve to name the difference.
  if (recorded.hash == replayed.hash) return {};
  if (recorded.scene != replayed.scene)
    return fmt::format("scene: recorded \"{}\", replayed \"{}\"", recorded.scene, replayed.scene);
  const auto& a = recorded.objects;
  const auto& b = replayed.objects;
  // Walks to the end of the longer list. An object inserted midway shows as a name mismatch: A, B
  // against A, X, B reports #1 as recorded "B", replayed "X". Only an extra one at the end is
  // reported as not in the recording.
  for (size_t i = 0; i < a.size() || i < b.size(); ++i) {
    if (i >= b.size()) return fmt::format("object \"{}\" (#{}): missing in the replay", a[i].name, i);
    if (i >= a.size()) return fmt::format("object \"{}\" (#{}): not in the recording", b[i].name, i);
    if (a[i].name != b[i].name)
      return fmt::format("object #{}: recorded \"{}\", replayed \"{}\"", i, a[i].name, b[i].name);
    const char* field = a[i].position != b[i].position ? "position"
                        : a[i].rotation != b[i].rotation ? "rotation"
                        : a[i].health != b[i].health     ? "health"
                                                         : nullptr;
    if (field) return fmt::format("object \"{}\" (#{}): {}", a[i].name, i, field);
  }
  if (recorded.score != replayed.score) return fmt::format("score: recorded {}, replayed {}", recorded.score, replayed.score);
  if (recorded.coins != replayed.coins) return fmt::format("coins: recorded {}, replayed {}", recorded.coins, replayed.coins);
  if (recorded.random != replayed.random) return "random source";
  // Every stored part agrees: the difference is in a field whose 16-bit digest collided.
  return "state hash (no single field found)";
}

} // namespace tf
