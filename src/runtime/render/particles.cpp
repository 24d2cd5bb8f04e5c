/*
 * Simulates particle effects and draws each particle as one sprite. LateUpdate feeds the frame
 * time to Simulate, which ages and moves the living, then emits from bursts and a steady rate;
 * Draw derives size and colour from each particle's age. Positions are kept in world or local
 * space as worldSpace says, and Emit and Draw must agree on it. Randomness comes from a generator
 * per effect, seeded by creation order, so the order of random draws is part of an effect's look.
 */
#include "runtime/render/particles.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "runtime/core/assets.h"
#include "runtime/core/engine.h"
#include "runtime/core/game_object.h"
#include "runtime/core/time.h"
#include "runtime/render/render_system.h"

namespace tf {
TF_REGISTER_COMPONENT(Particles)

namespace {

// Counts the effects created in one engine, so that each run seeds its effects the same way.
class EffectSeeds final : public EngineSystem {
public:
  // The count lives in the engine, so a new engine starts again at 1. Without an engine each
  // effect gets 1.
  static uint64_t Next() {
    Engine* engine = Engine::TryCurrent();
    if (!engine) return 1;
    EffectSeeds* seeds = engine->Get<EffectSeeds>();
    if (!seeds) seeds = engine->Add(std::make_unique<EffectSeeds>());
    return ++seeds->count_;
  }

private:
  uint64_t count_ = 0;
};

// The SplitMix64 generator: the state only advances by a fixed odd step, and the shifts and
// multiplies scramble the copy returned.
uint64_t SplitMix(uint64_t& state) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
} // namespace

Color EvaluateKeys(const std::vector<Color>& keys, float t) {
  if (keys.empty()) return Color::White();
  if (keys.size() == 1) return keys[0];
  float x = Clamp01(t) * float(keys.size() - 1);
  // Capped so that keys[i + 1] exists at t = 1. With 3 keys, t = 0.75 gives x = 1.5, halfway from
  // key 1 to key 2; t = 1 gives i = 1 and a fraction of 1, the last key.
  size_t i = std::min(size_t(x), keys.size() - 2);
  return Color::Lerp(keys[i], keys[i + 1], x - float(i));
}

float EvaluateKeys(const std::vector<float>& keys, float t) {
  // No keys means a factor of 1, which leaves the size unchanged.
  if (keys.empty()) return 1;
  if (keys.size() == 1) return keys[0];
  float x = Clamp01(t) * float(keys.size() - 1);
  size_t i = std::min(size_t(x), keys.size() - 2);
  return Lerp(keys[i], keys[i + 1], x - float(i));
}

// Keeps the top 24 bits, which a float holds exactly, so the result stays below 1; more bits could
// round up to it.
float Particles::RandomUnit() { return float(SplitMix(rng_) >> 40) / float(1 << 24); }

void Particles::OnCreate() {
  Renderer::OnCreate();
  // Seeded before Play(), which may emit at once.
  rng_ = 0x5EEDull + 7919ull * EffectSeeds::Next();
  if (!sprite) sprite = Assets::Find<SpriteImage>("particle_soft");
  if (playOnCreation) Play();
}

// Restarts the clock but keeps the particles still alive; Clear() drops those.
void Particles::Play() {
  emitting_ = true;
  time_ = 0;
  emitDebt_ = 0;
  delayLeft_ = std::max(0.0f, startDelay);
  // Bursts at time 0 go out at once, so an effect cloned and drawn in the same frame shows them.
  if (delayLeft_ <= 0)
    for (size_t i = 0; i < burstTimes.size() && i < burstCounts.size(); ++i)
      if (burstTimes[i] <= 0) Emit(burstCounts[i]);
}

// Living particles go on moving and ageing until they expire.
void Particles::Stop() { emitting_ = false; }
void Particles::Clear() { particles_.clear(); }

void Particles::Emit(int count) {
  const Transform& t = transform();
  Vec3 origin = t.position();
  float baseAngle = t.zAngle() + 90.0f;  // the object's up axis
  // At maxParticles the rest of the count is dropped, not held for later.
  for (int n = 0; n < count && int(particles_.size()) < maxParticles; ++n) {
    Particle p;
    float spread = (RandomUnit() - 0.5f) * std::min(shapeAngle, 360.0f);
    float angle = ((worldSpace ? baseAngle : 90.0f) + spread) * kDegToRad;
    // Variation only lowers the value: speed 10 with variation 0.3 gives 7 to 10. Lifetime and
    // size work alike, while rotation and spin vary both ways.
    float speed = startSpeed * (1 - speedVariation * RandomUnit());
    p.velocity = Vec2{std::cos(angle), std::sin(angle)} * speed;
    Vec2 offset{};
    if (shapeRadius > 0) {
      // The square root spreads the points evenly over the disc; a plain random radius would crowd
      // them at the centre.
      float r = shapeRadius * std::sqrt(RandomUnit()), a = RandomUnit() * 2 * kPi;
      offset = {r * std::cos(a), r * std::sin(a)};
    }
    p.position = worldSpace ? origin.xy() + offset : offset;
    // The floor keeps Draw from dividing an age by zero.
    p.lifetime = std::max(1e-3f, lifetime * (1 - lifetimeVariation * RandomUnit()));
    p.size = startSize * (1 - sizeVariation * RandomUnit());
    p.rotation = startRotation + (RandomUnit() * 2 - 1) * rotationVariation;
    p.spin = angularVelocity + (RandomUnit() * 2 - 1) * angularVariation;
    particles_.push_back(p);
  }
}

void Particles::LateUpdate() { Simulate(Time::deltaTime()); }

void Particles::Simulate(float dt) {
  if (dt <= 0) return;
  // Age and move the living, then drop the dead (order kept: no popping in blended smoke).
  float damping = drag > 0 ? std::max(0.0f, 1 - drag * dt) : 1;
  for (Particle& p : particles_) {
    p.age += dt;
    // Velocity changes before position, so the move uses the new speed. Damping stops at 0, so a
    // long step halts a particle and never reverses it.
    p.velocity = (p.velocity + gravity * dt) * damping;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());
  if (!emitting_) return;
  float left = dt;
  if (delayLeft_ > 0) {
    // The delay uses up part of the step and the rest emits: 0.05 s left of a 0.08 s step leaves
    // 0.03 s.
    float used = std::min(delayLeft_, left);
    delayLeft_ -= used;
    left -= used;
    if (delayLeft_ > 0) return;
    for (size_t i = 0; i < burstTimes.size() && i < burstCounts.size(); ++i)
      if (burstTimes[i] <= 0) Emit(burstCounts[i]);
  }
  float cycle = std::max(duration, 1e-3f);
  while (left > 0 && emitting_) {
    // Cut at the end of the cycle, so a long step runs through several cycles without missing
    // bursts.
    float step = std::min(left, cycle - time_);
    float t0 = time_, t1 = time_ + step;
    // Open at t0 and closed at t1, so a burst on the border of two steps fires once. Bursts at
    // time 0 never match and are fired where a cycle starts.
    for (size_t i = 0; i < burstTimes.size() && i < burstCounts.size(); ++i)
      if (burstTimes[i] > t0 && burstTimes[i] <= t1) Emit(burstCounts[i]);
    // Fractions carry over: 0.4 particles a step emits one on the third step and keeps 0.2.
    emitDebt_ += rateOverTime * step;
    int whole = int(emitDebt_);
    if (whole > 0) {
      Emit(whole);
      emitDebt_ -= float(whole);
    }
    time_ = t1;
    left -= step;
    if (time_ >= cycle - 1e-6f) {
      if (looping) {
        time_ = 0;
        for (size_t i = 0; i < burstTimes.size() && i < burstCounts.size(); ++i)
          if (burstTimes[i] <= 0) Emit(burstCounts[i]);
      } else {
        time_ = cycle;
        emitting_ = false;
      }
    }
  }
}

void Particles::Draw(const DrawContext& context) {
  if (!sprite || particles_.empty()) return;
  const SpriteImage& s = *sprite;
  float longer = float(std::max(s.width, s.height));
  Affine2 space = worldSpace ? Affine2{} : LocalToWorld2D(transform());
  BlendMode mode = additive ? BlendMode::Additive : BlendMode::Normal;
  // The pivot counts upwards and pixel rows downwards, hence 1 - y.
  float px = s.pivot.x * float(s.width), py = (1 - s.pivot.y) * float(s.height);
  for (const Particle& p : particles_) {
    float life = p.age / p.lifetime;
    float size = p.size * EvaluateKeys(sizeOverLifetime, life);
    if (size <= 0) continue;
    Color color = startColor * EvaluateKeys(colorOverLifetime, life);
    // The sprite's up axis points along the motion, so straight up is 0 degrees. A particle almost
    // at rest has no direction and keeps its own rotation.
    float degrees = alignToVelocity && p.velocity.LengthSquared() > 1e-8f
                        ? std::atan2(p.velocity.y, p.velocity.x) * kRadToDeg - 90.0f + p.rotation
                        : p.rotation;
    float r = degrees * kDegToRad, c = std::cos(r), sn = std::sin(r), k = size / longer;
    // SpriteImage pixels (v down) -> centred, scaled, turned, placed.
    Affine2 toSpace{c * k, sn * k, sn * k, -c * k, 0, 0};
    // Finds where the pivot lands without translation; the shift below then puts it on the
    // particle's position.
    Vec2 centre = toSpace.Apply({px, py});
    toSpace.tx = p.position.x - centre.x;
    toSpace.ty = p.position.y - centre.y;
    context.DrawSprite(s, space * toSpace, color, mode);
  }
  if (context.stats) context.stats->particles += int(particles_.size());
}

} // namespace tf
