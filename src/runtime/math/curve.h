#pragma once
// A keyframed curve from float to float (times usually in seconds or in 0..1 of a loop). Between two
// keys the value follows a cubic Hermite segment shaped by the left key's out-tangent and the right
// key's in-tangent (slopes in value per unit of time); before the first key and after the last the
// curve holds the end value.
//
//   Curve pulse({{0, 1}, {0.5f, 1.2f}, {1, 1}});   // smooth tangents
//   float s = pulse.Evaluate(0.25f);
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace tf {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;   // slope arriving at the key
  float outTangent = 0;  // slope leaving the key
  constexpr bool operator==(const Keyframe&) const = default;
};

class Curve {
public:
  struct Point {
    float time, value;
  };

  Curve() = default;
  /// Keys with explicit tangents, sorted by time here.
  explicit Curve(std::vector<Keyframe> keys);
  /// Keys through the given points with smooth tangents (see SmoothTangents).
  Curve(std::initializer_list<Point> points);

  /// The value at `time`; 0 for a curve without keys, the end values outside the keys.
  float Evaluate(float time) const;

  const std::vector<Keyframe>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }
  /// Inserts a key in time order.
  void AddKey(Keyframe key);
  /// Sets key `index`'s tangents to the slope between its neighbours (the slope to its single
  /// neighbour at either end), so that a curve through two points is a straight line.
  void SmoothTangents(size_t index);

  bool operator==(const Curve&) const = default;

private:
  std::vector<Keyframe> keys_;
};

} // namespace tf
