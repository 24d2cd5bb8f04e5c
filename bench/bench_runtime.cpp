// Runtime costs: a frame pass over many live timeline events; clone-and-destroy churn.
#include <benchmark/benchmark.h>

#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "timeline/event_manager.h"

namespace tf {
namespace {

class Payload : public Component {
  TF_COMPONENT(Payload)
public:
  template <class F> static void Fields(F& f) {
    f.Field("speed", &Payload::speed);
    f.Field("buddy", &Payload::buddy);
  }
  float speed = 1;
  Ref<Payload> buddy;
};
TF_REGISTER_COMPONENT(Payload)

// One frame-phase pass of the timeline over N live events (timed and endless, as a level has).
void TimelinePass(benchmark::State& state) {
  Engine engine;
  EventManager& m = EventManager::GetInstance();
  float sink = 0;
  for (int i = 0; i < state.range(0); ++i) {
    if (i % 2)
      m.AddEvent(nullptr, UpdateMethod::Update, 1e9f, [&sink](TemporaryEvent& e) { sink += e.timer; }, nullptr);
    else
      m.AddEvent(nullptr, UpdateMethod::Update, [&sink](TemporaryEvent& e) { sink += e.timer; });
  }
  engine.Frame(1 / 60.0f);
  for (auto _ : state) {
    m.Update();
    benchmark::DoNotOptimize(sink);
  }
}
BENCHMARK(TimelinePass)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Creating and destroying N clones of a 5-object template, then the end-of-frame flush.
void CloneChurn(benchmark::State& state) {
  Log::SetQuiet(true);
  Engine engine;
  GameObject* root = engine.CreateTemplate("template");
  Payload* top = root->AddComponent<Payload>();
  for (int i = 0; i < 4; ++i) {
    GameObject* child = engine.CreateTemplate("part", &root->transform());
    child->AddComponent<Payload>()->buddy = top;
  }
  for (auto _ : state) {
    for (int i = 0; i < state.range(0); ++i) engine.Destroy(engine.Instantiate(*root));
    engine.Frame(1 / 60.0f);
  }
  state.counters["objects_left"] = double(engine.objectCount());
}
BENCHMARK(CloneChurn)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tf

BENCHMARK_MAIN();
