#pragma once
// Shared pieces of the data-layer tests: probe components and records that cover every value type,
// a stand-in asset type, and a fixture with a temporary assets folder.
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/component_call.h"
#include "runtime/core/engine.h"
#include "runtime/data/library.h"
#include "runtime/data/problem.h"
#include "runtime/math/curve.h"
#include "support/engine_harness.h"
#include "support/scratch_dir.h"

namespace tf::test {

/// Stands in for the sprites and clips that the render and audio modules register.
struct FakeSprite {
  std::string look;
};

TF_ENUM(ProbeMode, Idle, Chase, Flee)

/// A formation record: by value in components, or shared from assets/records.
struct ProbePattern {
  template <class F> static void Fields(F& f) {
    f.Field("positions", &ProbePattern::positions);
    f.Field("target", &ProbePattern::target);
    f.Field("count", &ProbePattern::count);
  }
  std::vector<Vec2> positions;
  Ref<GameObject> target;
  int32_t count = 1;
  int32_t undeclared = 0;  // copied by value, never loaded
};

/// A shared, mutable record with a derived kind (as special attacks are).
struct ProbeAttack {
  virtual ~ProbeAttack() = default;
  template <class F> static void Fields(F& f) {
    f.Field("id", &ProbeAttack::id);
    f.Field("lifeTime", &ProbeAttack::lifeTime);
  }
  virtual std::string Kind() const { return "plain"; }
  std::string id;
  float lifeTime = 1;
  int charges = 0;  // run-time state shared by every holder
};

struct ProbeShieldAttack : ProbeAttack {
  template <class F> static void Fields(F& f) {
    ProbeAttack::Fields(f);
    f.Field("radius", &ProbeShieldAttack::radius);
  }
  std::string Kind() const override { return "shield"; }
  float radius = 2;
};

/// Every value type a data file can set.
class Probe : public Component {
  TF_COMPONENT(Probe)
public:
  template <class F> static void Fields(F& f) {
    // The whole of each type, so that the reader's own limits show (field_range.h).
    f.Field("count", &Probe::count).Range(std::numeric_limits<int32_t>::lowest(), std::numeric_limits<int32_t>::max());
    f.Field("small", &Probe::small);
    f.Field("big", &Probe::big).Range(0, std::numeric_limits<uint32_t>::max());
    f.Field("speed", &Probe::speed).Range(std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max());
    f.Field("rate", &Probe::rate).Range(0, 50);
    f.Field("flag", &Probe::flag);
    f.Field("label", &Probe::label);
    f.Field("offset", &Probe::offset);
    f.Field("point", &Probe::point);
    f.Field("turn", &Probe::turn);
    f.Field("tint", &Probe::tint);
    f.Field("curve", &Probe::curve);
    f.Field("numbers", &Probe::numbers);
    f.Field("mode", &Probe::mode);
    f.Field("pattern", &Probe::pattern);
    f.Field("patterns", &Probe::patterns);
    f.Field("object", &Probe::object);
    f.Field("buddy", &Probe::buddy);
    f.Field("mount", &Probe::mount);
    f.Field("objects", &Probe::objects);
    f.Field("sprite", &Probe::sprite);
    f.Field("shared", &Probe::shared);
    f.Field("attack", &Probe::attack);
    f.Field("attacks", &Probe::attacks);
    f.Field("onClick", &Probe::onClick);
    f.Field("sharedCurve", &Probe::sharedCurve);
    f.Method("Ping", &Probe::Ping);
    f.Method("Add", &Probe::Add);
  }
  void OnCreate() override { countAtCreate = count; }
  void Ping() { ++pings; }
  void Add(int n) { total += n; }

  int32_t count = 3;
  int8_t small = 0;
  uint32_t big = 0;
  float speed = 1.5f;
  float rate = 10;  // a declared range
  bool flag = false;
  std::string label = "probe";
  Vec2 offset{};
  Vec3 point{0, 0, 7};
  Quat turn{};
  Color tint{};
  Curve curve;
  std::vector<int32_t> numbers{1, 2};
  ProbeMode mode = ProbeMode::Idle;
  ProbePattern pattern;
  std::vector<ProbePattern> patterns;
  Ref<GameObject> object;
  Ref<Probe> buddy;
  Ref<Transform> mount;
  std::vector<Ref<GameObject>> objects;
  std::shared_ptr<const FakeSprite> sprite;
  std::shared_ptr<const ProbePattern> shared;
  std::shared_ptr<ProbeAttack> attack;
  std::vector<std::shared_ptr<ProbeAttack>> attacks;
  ComponentCall onClick;
  std::shared_ptr<const Curve> sharedCurve;

  int countAtCreate = -1;
  int pings = 0;
  int total = 0;
};

/// A second component type (several per object, calls by component name).
class Marker : public Component {
  TF_COMPONENT(Marker)
public:
  template <class F> static void Fields(F& f) {
    f.Field("note", &Marker::note);
    f.Method("Ping", &Marker::Ping);
  }
  void Ping() { ++pings; }
  std::string note;
  int pings = 0;
};

/// A base that cannot be created from data.
class AbstractProbe : public Component {
  TF_COMPONENT(AbstractProbe)
public:
  virtual void Act() = 0;
};

/// A fresh engine with a temporary assets folder (also Paths::AssetsDir while the test runs) and
/// stand-in sprites "tank_hull" and "enemy_grey".
class DataTest : public EngineTest {
protected:
  DataTest();
  ~DataTest() override;

  /// Writes `text` to `relative` inside the assets folder (folders created).
  void Write(const std::string& relative, const std::string& text);
  /// The name messages use for `relative`.
  std::string File(const std::string& relative) const;
  /// Loads the library of the assets folder into this test's engine; its problems as lines.
  std::vector<std::string> LoadLibraryLines();
  /// As LoadLibraryLines, keeping the library (published to Assets when `publish`).
  std::unique_ptr<Library> LoadLibrary(std::vector<std::string>& lines, bool publish = true);
  /// Runs the data check on the assets folder; its output lines (summary excluded) and exit code.
  std::vector<std::string> CheckLines(int* exitCode = nullptr);

private:
  ScratchDir folder_{"treadfire-data"};

protected:
  const std::filesystem::path dir = folder_.path();  // the assets folder
};

/// Every problem line as one string (for failure messages).
std::string Joined(const std::vector<std::string>& lines);

} // namespace tf::test
