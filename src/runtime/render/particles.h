#pragma once
// A particle effect: emits sprites over time (rateOverTime) and in bursts, each living
// lifetime seconds, flying from the object along its up axis within a cone (shapeAngle) at
// startSpeed, with size and colour following keys over the particle's life. Simulated in LateUpdate
// on scaled time (a paused game freezes its effects), drawn as one renderer in its sorting place.
//
// Emission runs for `duration` seconds, over again while `looping`. Stop() ends emission; live
// particles finish their lives ("stop emitting"), so an effect fades out. Clear() removes them.
// Random variation comes from the effect's own generator, seeded by creation order: effects never
// draw from the game's random source, so they do not change a seeded run.
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/math/color.h"
#include "runtime/math/vec.h"
#include "runtime/render/renderer.h"
#include "runtime/render/sprite_image.h"

namespace tf {

class Particles final : public Renderer {
  TF_COMPONENT(Particles)
public:
  template <class F> static void Fields(F& f) {
    Renderer::Fields(f);
    f.Field("duration", &Particles::duration).Range(0.01, 3600);
    f.Field("looping", &Particles::looping);
    f.Field("playOnCreation", &Particles::playOnCreation);
    f.Field("startDelay", &Particles::startDelay).Range(0, 3600);
    f.Field("lifetime", &Particles::lifetime).Range(0, 3600);
    f.Field("lifetimeVariation", &Particles::lifetimeVariation).Range(0, 1);
    f.Field("startSpeed", &Particles::startSpeed).Range(-1000, 1000);
    f.Field("speedVariation", &Particles::speedVariation).Range(0, 4);
    f.Field("startSize", &Particles::startSize).Range(0, 1000);
    f.Field("sizeVariation", &Particles::sizeVariation).Range(0, 1);
    f.Field("startRotation", &Particles::startRotation);
    f.Field("rotationVariation", &Particles::rotationVariation).Range(0, 3600);
    f.Field("angularVelocity", &Particles::angularVelocity).Range(-3600, 3600);
    f.Field("angularVariation", &Particles::angularVariation).Range(0, 3600);
    f.Field("startColor", &Particles::startColor);
    f.Field("colorOverLifetime", &Particles::colorOverLifetime);
    f.Field("sizeOverLifetime", &Particles::sizeOverLifetime).Range(0, 100);
    f.Field("rateOverTime", &Particles::rateOverTime).Range(0, 2000);
    f.Field("burstTimes", &Particles::burstTimes).Range(0, 3600);
    f.Field("burstCounts", &Particles::burstCounts).Range(0, 1000);
    f.Field("shapeRadius", &Particles::shapeRadius).Range(0, 1000);
    f.Field("shapeAngle", &Particles::shapeAngle).Range(0, 360);
    f.Field("gravity", &Particles::gravity).Range(-1000, 1000);
    f.Field("drag", &Particles::drag).Range(0, 100);
    f.Field("worldSpace", &Particles::worldSpace);
    f.Field("alignToVelocity", &Particles::alignToVelocity);
    f.Field("maxParticles", &Particles::maxParticles).Range(0, 5000);
    f.Field("sprite", &Particles::sprite);
    f.Field("additive", &Particles::additive);
    f.Method("Play", &Particles::Play);
    f.Method("Stop", &Particles::Stop);
    f.Method("Clear", &Particles::Clear);
  }

  // --- main ---
  float duration = 5;          // seconds of one emission cycle
  bool looping = true;         // start a new cycle at the end of each
  bool playOnCreation = true;  // Play() when created
  float startDelay = 0;        // seconds between Play() and the first emission
  float lifetime = 5;     // seconds a particle lives (the constant; see lifetimeVariation)
  float lifetimeVariation = 0; // 0..1: a particle lives lifetime * (1 - variation * random)
  float startSpeed = 5;        // world units per second
  float speedVariation = 0;    // 0..1: speed * (1 - variation * random)
  float startSize = 1;         // world units (the sprite's longer side)
  float sizeVariation = 0;     // 0..1: size * (1 - variation * random)
  float startRotation = 0;     // degrees
  float rotationVariation = 0; // degrees, plus or minus
  float angularVelocity = 0;   // degrees per second
  float angularVariation = 0;  // degrees per second, plus or minus
  Color startColor = Color::White();
  /// Colour keys spaced evenly over a particle's life, multiplied by startColor; empty: constant.
  std::vector<Color> colorOverLifetime;
  /// Size multipliers spaced evenly over a particle's life; empty: constant 1.
  std::vector<float> sizeOverLifetime;
  // --- emission ---
  float rateOverTime = 10;        // particles per second while emitting
  std::vector<float> burstTimes;  // seconds into each cycle
  std::vector<int> burstCounts;   // particles of each burst (same index as burstTimes)
  // --- shape and motion ---
  float shapeRadius = 0;    // particles start within this circle around the object (world units)
  float shapeAngle = 25;    // full cone angle in degrees around the object's up axis; 360: all around
  Vec2 gravity{0, 0};       // world units per second squared
  float drag = 0;           // 1/s: velocity loses this fraction per second
  bool worldSpace = true;   // particles stay where they were emitted (trails); false: move with the object
  bool alignToVelocity = false;  // turn each particle along its motion (sparks, streaks)
  int maxParticles = 1000;
  // --- look ---
  std::shared_ptr<const SpriteImage> sprite;  // null: the "particle_soft" sprite
  bool additive = false;

  // --- control ---
  /// Starts (or restarts) a cycle; live particles stay.
  void Play();
  /// Stops emitting; live particles finish their lives.
  void Stop();
  /// Removes every live particle.
  void Clear();
  /// Emits `count` particles now (also when stopped).
  void Emit(int count);
  /// Advances the effect by `seconds` (LateUpdate calls it with the frame's scaled time).
  void Simulate(float seconds);

  /// Emitting, or particles still alive.
  bool isPlaying() const { return emitting_ || !particles_.empty(); }
  bool isEmitting() const { return emitting_; }
  int particleCount() const { return int(particles_.size()); }
  /// Seconds into the current cycle.
  float time() const { return time_; }

  void OnCreate() override;
  void LateUpdate() override;
  void Draw(const DrawContext& context) override;

  struct Particle {
    Vec2 position;  // world, or local with worldSpace off
    Vec2 velocity;
    float age = 0, lifetime = 1;
    float size = 1;
    float rotation = 0;  // degrees
    float spin = 0;      // degrees per second
  };
  const std::vector<Particle>& particles() const { return particles_; }

private:
  float RandomUnit();  // [0, 1)
  float time_ = 0;
  float delayLeft_ = 0;
  float emitDebt_ = 0;  // fractional particles owed by rateOverTime
  bool emitting_ = false;
  uint64_t rng_ = 0;
  std::vector<Particle> particles_;
};

/// Piecewise-linear value of evenly spaced keys at t in [0, 1].
Color EvaluateKeys(const std::vector<Color>& keys, float t);
float EvaluateKeys(const std::vector<float>& keys, float t);

} // namespace tf
