// Physics step benchmarks.
//
// BulletField/<bullets>: one iteration is one physics step of the scenario below, driven through
// PhysicsSpace (the code path the collider components use). A field 16 wide and 32 high centred on
// the origin; bullets / 5 enemies (trigger boxes 1.2 x 1.2 on kinematic bodies, moving down at
// 4 units/s, put back at y = 16 at a random x when below -16) and the bullets (trigger circles of
// radius 0.15 on kinematic bodies, moving up at 20 units/s, put back at y = -16 at a random x when
// above 16); starting positions uniformly random from a fixed seed. Every step moves every body by
// a position request and runs the contact update, counting enemy-bullet trigger enters.
//
// BulletFieldObjects/<bullets>: the same scenario as game objects with Rigidbody, BoxCollider /
// CircleCollider and a small mover component, one engine frame (= one fixed step) per iteration,
// callbacks delivered to components.
//
// BroadPhaseTree/<bullets> and BroadPhaseGrid/<bullets>: the choice of broad phase. Both move
// every shape of the scenario and list the pairs whose shapes overlap; the tree is Box2D's
// b2DynamicTree with its fattened, motion-predicted boxes, the grid is UniformGrid.
#include <random>
#include <vector>

#include <benchmark/benchmark.h>
#include <box2d/b2_dynamic_tree.h>

#include "runtime/core/engine.h"
#include "runtime/core/game_object.h"
#include "runtime/core/random.h"
#include "runtime/physics/collider.h"
#include "runtime/physics/narrow_phase.h"
#include "runtime/physics/physics_space.h"
#include "runtime/physics/rigidbody.h"
#include "runtime/physics/uniform_grid.h"

namespace {

using namespace tf;

constexpr float kStep = 0.02f;
constexpr float kHalfWidth = 8, kHalfHeight = 16;
constexpr float kEnemySpeed = 4, kBulletSpeed = 20;
constexpr float kEnemySize = 1.2f, kBulletRadius = 0.15f;
constexpr int kWarmUpSteps = 100;

// Positions of the scenario's movers and how they advance.
struct Field {
  struct Mover {
    b2Vec2 p;
    bool enemy;
  };
  std::vector<Mover> movers;
  std::mt19937 rng{20240601};
  std::uniform_real_distribution<float> x{-kHalfWidth, kHalfWidth}, y{-kHalfHeight, kHalfHeight};

  explicit Field(int bullets) {
    for (int i = 0; i < bullets / 5; ++i) movers.push_back({b2Vec2(x(rng), y(rng)), true});
    for (int i = 0; i < bullets; ++i) movers.push_back({b2Vec2(x(rng), y(rng)), false});
  }
  b2Vec2 Next(Mover& m) {
    if (m.enemy) {
      m.p.y -= kEnemySpeed * kStep;
      if (m.p.y < -kHalfHeight) m.p = b2Vec2(x(rng), kHalfHeight);
    } else {
      m.p.y += kBulletSpeed * kStep;
      if (m.p.y > kHalfHeight) m.p = b2Vec2(x(rng), -kHalfHeight);
    }
    return m.p;
  }
};

ShapeDesc EnemyShape() { return {.kind = ShapeKind::Box, .size = {kEnemySize, kEnemySize}}; }
ShapeDesc BulletShape() { return {.kind = ShapeKind::Circle, .radius = kBulletRadius}; }

void BulletField(benchmark::State& state) {
  Field field(int(state.range(0)));
  PhysicsSpace space;
  b2Transform identity;
  identity.SetIdentity();
  std::vector<BodyId> bodies;
  for (const Field::Mover& m : field.movers) {
    BodyId b = space.CreateBody(BodyKind::Kinematic, m.p, 0);
    space.CreateShape(b, m.enemy ? EnemyShape() : BulletShape(), true, identity, b2Vec2(1, 1), m.enemy ? 0 : 1);
    bodies.push_back(b);
  }
  long enters = 0, live = 0;
  auto step = [&] {
    for (size_t i = 0; i < bodies.size(); ++i) space.MoveBody(bodies[i], field.Next(field.movers[i]));
    space.Step();
    space.DrainEvents([&](const ContactEvent& e) {
      if (space.ShapeUser(e.a) == space.ShapeUser(e.b)) return;
      if (e.kind == ContactKind::OverlapBegin) ++enters;
      else if (e.kind == ContactKind::OverlapStay) ++live;  // every overlapping pair, new ones too
    });
  };
  for (int i = 0; i < kWarmUpSteps; ++i) step();
  enters = live = 0;
  long steps = 0;
  for (auto _ : state) {
    step();
    ++steps;
  }
  state.counters["enemyBulletEnters/step"] = double(enters) / double(steps);
  state.counters["enemyBulletContacts"] = double(live) / double(steps);
  state.counters["allContacts"] = double(space.ContactCount());
}
BENCHMARK(BulletField)->Arg(500)->Arg(1500)->Arg(5000)->Unit(benchmark::kMillisecond);

// ------------------------------------------------------------------ through game objects

long g_objectEnters = 0;

class FieldMover final : public Component {
  TF_COMPONENT(FieldMover)
public:
  bool enemy = false;
  Rigidbody* body = nullptr;
  void FixedUpdate() override {
    Vec2 p = body->position();
    if (enemy) {
      p.y -= kEnemySpeed * kStep;
      if (p.y < -kHalfHeight) p = {Random::Range(-kHalfWidth, kHalfWidth), kHalfHeight};
    } else {
      p.y += kBulletSpeed * kStep;
      if (p.y > kHalfHeight) p = {Random::Range(-kHalfWidth, kHalfWidth), -kHalfHeight};
    }
    body->MovePosition(p);
  }
  void OnOverlapBegin(Collider& other) override {
    if (enemy && other.gameObject().CompareTag("Bullet")) ++g_objectEnters;
  }
};
TF_REGISTER_COMPONENT(FieldMover)

void BulletFieldObjects(benchmark::State& state) {
  Engine engine(EngineConfig{.headless = true, .seed = 7, .fixedStep = kStep});
  Field field(int(state.range(0)));
  for (const Field::Mover& m : field.movers) {
    GameObject* o = engine.CreateObject(m.enemy ? "enemy" : "bullet");
    o->SetTag(m.enemy ? "Enemy" : "Bullet");
    o->transform().SetPosition({m.p.x, m.p.y, 0});
    auto* body = o->AddComponent<Rigidbody>();
    body->bodyType = RigidbodyType::Kinematic;
    if (m.enemy) {
      auto* box = o->AddComponent<BoxCollider>();
      box->size = {kEnemySize, kEnemySize};
      box->isTrigger = true;
    } else {
      auto* circle = o->AddComponent<CircleCollider>();
      circle->radius = kBulletRadius;
      circle->isTrigger = true;
    }
    auto* mover = o->AddComponent<FieldMover>();
    mover->enemy = m.enemy;
    mover->body = body;
  }
  for (int i = 0; i < kWarmUpSteps; ++i) engine.Frame(kStep);
  g_objectEnters = 0;
  long steps = 0;
  for (auto _ : state) {
    engine.Frame(kStep);
    ++steps;
  }
  state.counters["enemyBulletEnters/step"] = double(g_objectEnters) / double(steps);
}
BENCHMARK(BulletFieldObjects)->Arg(500)->Arg(1500)->Arg(5000)->Unit(benchmark::kMillisecond);

// ------------------------------------------------------------------ broad phase choice

std::vector<WorldShape> FieldShapes(const Field& field) {
  std::vector<WorldShape> shapes;
  b2Transform pose;
  for (const Field::Mover& m : field.movers) {
    pose.Set(m.p, 0);
    shapes.push_back(MakeWorldShape(m.enemy ? EnemyShape() : BulletShape(), pose, b2Vec2(1, 1)));
  }
  return shapes;
}

void BroadPhaseTree(benchmark::State& state) {
  Field field(int(state.range(0)));
  std::vector<WorldShape> shapes = FieldShapes(field);
  b2DynamicTree tree;
  std::vector<int32> proxies;
  for (size_t i = 0; i < shapes.size(); ++i) proxies.push_back(tree.CreateProxy(shapes[i].aabb, reinterpret_cast<void*>(i)));
  struct Collector {
    const b2DynamicTree* tree;
    const std::vector<WorldShape>* shapes;
    int32 selfProxy;
    size_t self;
    long overlaps = 0;
    bool QueryCallback(int32 proxy) {
      if (proxy <= selfProxy) return true;  // each pair once
      const size_t other = reinterpret_cast<size_t>(tree->GetUserData(proxy));
      if (Overlaps((*shapes)[self], (*shapes)[other])) ++overlaps;
      return true;
    }
  };
  long pairs = 0, steps = 0;
  for (auto _ : state) {
    b2Transform pose;
    for (size_t i = 0; i < shapes.size(); ++i) {
      const b2Vec2 before = field.movers[i].p, after = field.Next(field.movers[i]);
      pose.Set(after, 0);
      shapes[i] = MakeWorldShape(field.movers[i].enemy ? EnemyShape() : BulletShape(), pose, b2Vec2(1, 1));
      tree.MoveProxy(proxies[i], shapes[i].aabb, after - before);
    }
    Collector c{&tree, &shapes, 0, 0};
    for (size_t i = 0; i < shapes.size(); ++i) {
      c.selfProxy = proxies[i];
      c.self = i;
      tree.Query(&c, tree.GetFatAABB(proxies[i]));
    }
    pairs += c.overlaps;
    ++steps;
  }
  state.counters["overlaps"] = double(pairs) / double(steps);
}
BENCHMARK(BroadPhaseTree)->Arg(500)->Arg(1500)->Arg(5000)->Unit(benchmark::kMillisecond);

void BroadPhaseGrid(benchmark::State& state) {
  Field field(int(state.range(0)));
  std::vector<WorldShape> shapes = FieldShapes(field);
  UniformGrid grid;
  std::vector<UniformGrid::Item> items(shapes.size());
  long pairs = 0, steps = 0;
  for (auto _ : state) {
    b2Transform pose;
    for (size_t i = 0; i < shapes.size(); ++i) {
      pose.Set(field.Next(field.movers[i]), 0);
      shapes[i] = MakeWorldShape(field.movers[i].enemy ? EnemyShape() : BulletShape(), pose, b2Vec2(1, 1));
      items[i] = {shapes[i].aabb, uint32_t(i), uint32_t(i + 1)};
    }
    grid.Build(items);
    long overlaps = 0;
    grid.ForEachPair([&](const UniformGrid::Item& a, const UniformGrid::Item& b) {
      if (Overlaps(shapes[a.id], shapes[b.id])) ++overlaps;
    });
    pairs += overlaps;
    ++steps;
  }
  state.counters["overlaps"] = double(pairs) / double(steps);
}
BENCHMARK(BroadPhaseGrid)->Arg(500)->Arg(1500)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
