/*
 * Fills a ring of hidden clones for each template, then shows, places and moves them as spawns
 * fall due. Update decides when: a single random timer if there is neither a timeline nor
 * iterations, otherwise scripted steps and repeating steps side by side. Every spawn made here
 * goes through Peek, which takes a clone and schedules its end, and then through Move if
 * handleMovement is set. Movement, lifetimes, holds on other generators and extra spawns run as
 * EventManager events, which keep Refs because their objects may be gone when they fire.
 */
#include "world/stuff_generator.h"

#include <algorithm>
#include <cmath>

#include "run/level_run_link.h"
#include "runtime/core/engine.h"
#include "runtime/core/random.h"
#include "runtime/core/time.h"
#include "save/serialization_management.h"
#include "timeline/event_manager.h"
#include "player/i_poolable.h"

namespace tf {

TF_REGISTER_COMPONENT(StuffGenerator)

namespace {
IPoolable* PoolableOf(GameObject& o) {
  for (const auto& c : o.components())
    if (auto* p = dynamic_cast<IPoolable*>(c.get())) return p;
  return nullptr;
}
} // namespace

void StuffGenerator::OnCreate() {
  timelineTimer = 0;
  paused_ = false;
  currentTime = Random::Range(minTime, maxTime);
  int slots = std::max(1, maxCount);
  // Both tables keep one entry per template, even a missing one, so a template index fits them
  // directly; a missing template just has an empty ring.
  usable.assign(templates.size(), {});
  current.assign(templates.size(), 0);
  for (size_t i = 0; i < templates.size(); ++i) {
    const GameObject* source = templates[i].Get();
    if (!source) continue;
    usable[i].reserve(size_t(slots));
    for (int j = 0; j < slots; ++j) {
      GameObject* clone = Instantiate(*source, &transform());
      clone->SetShown(false);
      usable[i].emplace_back(clone);
    }
  }
  for (GenerateIterationMultiple& m : iterations) m.timer = Random::Range(m.minWaitTime, m.maxWaitTime);
  // Must come after the pools are filled, since Peek finds nothing in an empty ring.
  for (int i = 0; i < generatorOnAwake; ++i) Generate();
}

GameObject* StuffGenerator::Peek(int index) {
  if (index < 0 || size_t(index) >= usable.size() || usable[size_t(index)].empty()) return nullptr;
  auto& ring = usable[size_t(index)];
  // The cursor only grows and the modulo wraps it: with 30 slots, spawn 31 takes slot 0 again,
  // even if that clone is still shown.
  int slot = current[size_t(index)] % int(ring.size());
  current[size_t(index)] += 1;
  GameObject* clone = ring[size_t(slot)].Get();
  if (!clone) return nullptr;
  Transform& t = clone->transform();
  if (circleSpawner) {
    float a = Random::Range(-3.1415927f, 3.1415927f);
    t.SetPosition(transform().position() + Vec3{std::cos(a), std::sin(a), 0} * radius);
    t.SetRotation(Quat::FromZ(defaultRotation + a * 57.29578f));
    // Points from the clone back to the centre: at a = 0 it stands to the right and the direction
    // is (-1, 0, 0). Move reads this shared field, so it has to follow the Peek it belongs to.
    moveDirection = {-std::cos(a), -std::sin(a), 0};
  } else {
    Vec3 l = leftSpawnPoint ? leftSpawnPoint->position() : Vec3{};
    Vec3 r = rightSpawnPoint ? rightSpawnPoint->position() : Vec3{};
    t.SetPosition(Vec3::Lerp(l, r, Random::Range(0.0f, 1.0f)));
    t.SetRotation(Quat::FromZ(defaultRotation + Random::Range(-angleOffset, angleOffset)));
  }
  t.SetLocalScale(t.localScale() * Random::Range(minScaleMultiplier, maxScaleMultiplier));
  clone->SetShown(true);
  if (IPoolable* p = PoolableOf(*clone)) p->Init();
  if (LevelRunLink* run = LevelRunLink::Current())
    if (const GameObject* source = templates[size_t(index)].Get()) RunTally::Add(run->tally.spawned, source->name());

  Ref<GameObject> spawned = clone;
  EventManager::GetInstance().AddEvent(clone, UpdateMethod::Update, lifeTime, nullptr, [spawned](TemporaryEvent&) {
    GameObject* o = spawned.Get();
    // A clone hidden before its time was up gets no Die() from here.
    if (!o || !o->shown()) return;
    if (IPoolable* p = PoolableOf(*o)) p->Die();
    o->SetShown(false);
  });
  return clone;
}

void StuffGenerator::Move(GameObject& clone) {
  // Direction, speed and spin are fixed per clone at this point, so a later circle spawn that
  // rewrites moveDirection does not turn clones already under way.
  Vec3 velocity = moveDirection * Random::Range(minSpeed, maxSpeed);
  Ref<GameObject> target = &clone;
  Ref<StuffGenerator> self = this;
  Vec3 spin = rotate;
  EventManager::GetInstance().AddEvent(
      &clone, UpdateMethod::Update, lifeTime,
      [target, self, velocity, spin](TemporaryEvent& e) {
        GameObject* o = target.Get();
        if (!o || !o->visibleInTree()) {
          e.Stop(false);
          return;
        }
        StuffGenerator* g = self.Get();
        // Pausing freezes the clones already moving too; if the generator itself is gone, they
        // keep moving.
        if (g && g->Paused()) return;
        float dt = e.DeltaTime();
        Transform& t = o->transform();
        // The global speed factor scales the travel only, not the spin below.
        t.SetPosition(t.position() + velocity * (dt * SerializationManagement::speed));
        Vec3 d = spin * dt;
        t.SetLocalRotation((t.localRotation() * Quat::Euler(d.x, d.y, d.z)).Normalized());
      },
      nullptr);
}

void StuffGenerator::Generate() {
  if (templates.empty()) return;
  Generate(Random::Range(0, int(templates.size())));
}

void StuffGenerator::Generate(int index) {
  // A held generator drops this spawn instead of delaying it: Update has already drawn a new wait.
  if (pausedGenerating_) return;
  SetOtherGeneratorsActivation(false);
  Ref<StuffGenerator> self = this;
  EventManager& timeline = EventManager::GetInstance();
  timeline.AddEvent(this, UpdateMethod::Update, 1.0f, nullptr, [self](TemporaryEvent&) {
    if (StuffGenerator* g = self.Get()) g->SetOtherGeneratorsActivation(true);
  });
  // The extra spawn picks its own random template and schedules the next one in turn, so the chain
  // lasts until a link finds the generator off, paused or held.
  if (enableExtraShot) {
    timeline.AddEvent(this, UpdateMethod::Update, Random::Range(minExtraShotTime, maxExtraShotTime), nullptr,
                      [self](TemporaryEvent&) {
                        // A generator switched off or paused since (the level's finale, a lost
                        // run) makes no more: the chain of extra spawns would otherwise run on.
                        if (StuffGenerator* g = self.Get(); g && g->generating && !g->Paused()) g->Generate();
                      });
  }
  GameObject* clone = Peek(index);
  if (clone && handleMovement) Move(*clone);
}

void StuffGenerator::Generate(int index, int count, float spacing) {
  if (count <= 0) return;
  Vec3 l = leftSpawnPoint ? leftSpawnPoint->position() : Vec3{};
  Vec3 r = rightSpawnPoint ? rightSpawnPoint->position() : Vec3{};
  // Half the row's length, kept within half the line so the centre can be drawn without the row
  // overhanging. On a line from 0 to 10, three clones 2 apart give half = 2 and a centre between 2
  // and 8. Seven give 6, clamped to 5, so the centre is fixed at 5 and the row runs from -1 to 11.
  float half = std::clamp((count - 1) * 0.5f * spacing, 0.0f, Vec3::Distance(l, r) * 0.5f);
  Vec3 d = (r - l).Normalized();
  Vec3 centre = Vec3::Lerp(l + d * half, r - d * half, Random::Range(0.0f, 1.0f));
  Vec3 start = centre - d * ((count - 1) * 0.5f * spacing);
  for (int k = 0; k < count; ++k) {
    GameObject* clone = Peek(index);
    if (!clone) continue;
    // Replaces the random place Peek chose; a slot without a clone leaves a gap in the row.
    clone->transform().SetPosition(start + d * (spacing * float(k)));
    if (handleMovement) Move(*clone);
  }
}

void StuffGenerator::SetOtherGeneratorsActivation(bool active) {
  for (const Ref<StuffGenerator>& g : otherGenerators)
    if (StuffGenerator* other = g.Get()) other->SetPausedGenerating(!active);
}

void StuffGenerator::Update() {
  if (!generating || paused_) return;
  float dt = Time::deltaTime();
  if (timeline.empty() && iterations.empty()) {
    timelineTimer += dt;
    if (timelineTimer >= currentTime) {
      timelineTimer = 0;
      currentTime = Random::Range(minTime, maxTime);
      Generate();
    }
    return;
  }
  // At most one step runs per frame, so steps sharing a time run on successive frames. The clock
  // stops after the last step.
  if (size_t(selectedTime) < timeline.size()) {
    timelineTimer += dt;
    if (timelineTimer >= timeline[size_t(selectedTime)].time) {
      timeline[size_t(selectedTime)].Init(*this);
      selectedTime += 1;
    }
  }
  for (GenerateIterationMultiple& m : iterations) {
    m.timer -= dt;
    if (m.timer <= 0) {
      m.timer = Random::Range(m.minWaitTime, m.maxWaitTime);
      if (!m.items.empty()) m.items[size_t(Random::Range(0, int(m.items.size())))].Init(*this);
    }
  }
}

} // namespace tf
