/*
 * Answers exact geometric questions about pairs of world-space shapes: overlap, penetration, point
 * containment and ray hits. A shape is treated as a core (a point, a segment or a box) widened by
 * a radius, so most tests compare a core distance with a sum of radii. Overlaps only says yes or
 * no and takes cheap routes for common pairs, while FindPenetration also works out normal, depth
 * and contact point. The functions keep no state between calls.
 */
#include "runtime/physics/narrow_phase.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_polygon_shape.h>

namespace tf {
namespace {

// Core distances below this count as touching cores (GJK's own tolerance).
constexpr float kCoreTolerance = 10.0f * b2_epsilon;

b2Transform IdentityTransform() {
  b2Transform t;
  t.SetIdentity();
  return t;
}

// Squared distance from p to the segment a–b, and the closest point.
float SegmentPointDistanceSq(b2Vec2 a, b2Vec2 b, b2Vec2 p, b2Vec2* closest = nullptr) {
  const b2Vec2 ab = b - a;
  const float len2 = b2Dot(ab, ab);
  // A segment of zero length would divide by zero, so it is treated as the point a. For a = (0,
  // 0), b = (4, 0) and p = (6, 1), t is 1.5 clamped to 1, the closest point is (4, 0) and the
  // squared distance is 5.
  float t = len2 > 0 ? b2Clamp(b2Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  const b2Vec2 c = a + t * ab;
  if (closest) *closest = c;
  return b2DistanceSquared(c, p);
}

// Squared distance from p to a box (0 inside), and the closest point of the box.
float BoxPointDistanceSq(const WorldShape& box, b2Vec2 p, b2Vec2* closest = nullptr) {
  // In the box's own frame the closest point is a clamp per axis. Rotation keeps lengths, so the
  // distance can be measured there too.
  const b2Vec2 local = b2MulT(box.rot, p - box.center);
  const b2Vec2 clamped(b2Clamp(local.x, -box.half.x, box.half.x), b2Clamp(local.y, -box.half.y, box.half.y));
  if (closest) *closest = box.center + b2Mul(box.rot, clamped);
  return b2DistanceSquared(local, clamped);
}

float SegmentSegmentDistanceSq(b2Vec2 p1, b2Vec2 q1, b2Vec2 p2, b2Vec2 q2) {
  // Crossing segments are at distance 0.
  auto orient = [](b2Vec2 a, b2Vec2 b, b2Vec2 c) { return b2Cross(b - a, c - a); };
  const float d1 = orient(p1, q1, p2), d2 = orient(p1, q1, q2), d3 = orient(p2, q2, p1), d4 = orient(p2, q2, q1);
  // Only a proper crossing has strictly opposite signs on both sides. Touching, collinear and
  // zero-length segments fall through to the endpoint distances, which cover them.
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return 0;
  return std::min({SegmentPointDistanceSq(p1, q1, p2), SegmentPointDistanceSq(p1, q1, q2),
                   SegmentPointDistanceSq(p2, q2, p1), SegmentPointDistanceSq(p2, q2, q1)});
}

bool BoxesOverlap(const WorldShape& a, const WorldShape& b) {
  // Separating axis test on the four box axes.
  const b2Vec2 d = b.center - a.center;
  const b2Vec2 axes[4] = {a.rot.GetXAxis(), a.rot.GetYAxis(), b.rot.GetXAxis(), b.rot.GetYAxis()};
  for (const b2Vec2& n : axes) {
    // Half the width of each box as projected on n.
    const float ra = a.half.x * std::fabs(b2Dot(n, axes[0])) + a.half.y * std::fabs(b2Dot(n, axes[1]));
    const float rb = b.half.x * std::fabs(b2Dot(n, axes[2])) + b.half.y * std::fabs(b2Dot(n, axes[3]));
    // Boxes that merely touch count as apart: two unit boxes with centres 1 apart give 1 >= 0.5 +
    // 0.5.
    if (std::fabs(b2Dot(n, d)) >= ra + rb) return false;
  }
  return true;
}

// GJK (Box2D) distance between the two cores, with the closest points.
b2DistanceOutput CoreDistance(const WorldShape& a, const WorldShape& b, b2Vec2 va[4], b2Vec2 vb[4]) {
  b2DistanceInput input;
  // Fills the caller's arrays with the core points as well; FindPenetration projects the same
  // points later.
  input.proxyA.Set(va, a.Core(va), 0.0f);
  input.proxyB.Set(vb, b.Core(vb), 0.0f);
  // The core points are already in world space, so neither side needs a transform.
  input.transformA = IdentityTransform();
  input.transformB = IdentityTransform();
  // Distances are between bare cores; the callers account for the radii.
  input.useRadii = false;
  b2SimplexCache cache;
  // b2Distance reads the cache as a starting guess, so it must be marked empty.
  cache.count = 0;
  b2DistanceOutput output;
  b2Distance(&output, &cache, &input);
  return output;
}

// Face normals of a core: a box's two axes, a segment's perpendicular, none for a point.
int CoreNormals(const WorldShape& s, b2Vec2 out[2]) {
  switch (s.kind) {
    case ShapeKind::Circle:
      return 0;
    case ShapeKind::Capsule:
      // A capsule without a straight part has a point as its core, and a point has no face normal.
      if (s.half.x <= 0) return 0;
      out[0] = s.rot.GetYAxis();
      return 1;
    case ShapeKind::Box:
      break;
  }
  out[0] = s.rot.GetXAxis();
  out[1] = s.rot.GetYAxis();
  return 2;
}

// Needs at least one point, since the range starts from v[0].
void Project(const b2Vec2* v, int count, b2Vec2 n, float& lo, float& hi) {
  lo = hi = b2Dot(v[0], n);
  for (int i = 1; i < count; ++i) {
    const float p = b2Dot(v[i], n);
    lo = std::min(lo, p);
    hi = std::max(hi, p);
  }
}

// The point farthest along d; on a tie the earliest one is kept.
b2Vec2 Support(const b2Vec2* v, int count, b2Vec2 d) {
  b2Vec2 best = v[0];
  float bestDot = b2Dot(best, d);
  for (int i = 1; i < count; ++i)
    if (float p = b2Dot(v[i], d); p > bestDot) best = v[i], bestDot = p;
  return best;
}

} // namespace

// Comparisons with the radii are strict, so shapes that only touch do not overlap.
bool Overlaps(const WorldShape& a, const WorldShape& b) {
  const float r = a.radius + b.radius;
  const ShapeKind ka = a.kind, kb = b.kind;
  // The frequent pairs first, without GJK.
  if (ka == ShapeKind::Circle && kb == ShapeKind::Circle) return b2DistanceSquared(a.center, b.center) < r * r;
  if (ka == ShapeKind::Circle && kb == ShapeKind::Box) return BoxPointDistanceSq(b, a.center) < r * r;
  if (ka == ShapeKind::Box && kb == ShapeKind::Circle) return BoxPointDistanceSq(a, b.center) < r * r;
  if (ka == ShapeKind::Box && kb == ShapeKind::Box) return BoxesOverlap(a, b);
  b2Vec2 va[4], vb[4];
  const int na = a.Core(va), nb = b.Core(vb);
  if (na <= 2 && nb <= 2) {  // circles and capsules: point/segment distances
    // A core of one point becomes a segment with equal ends, so one distance function serves
    // circles and capsules alike.
    const b2Vec2 a1 = va[na - 1], b1 = vb[nb - 1];
    return SegmentSegmentDistanceSq(va[0], a1, vb[0], b1) < r * r;
  }
  const b2DistanceOutput d = CoreDistance(a, b, va, vb);
  // The second test still reports crossing cores when both radii are 0 and no distance could be
  // below r.
  return d.distance < r || d.distance < kCoreTolerance;
}

// The normal points from b toward a: moving a by depth along it separates the pair. A false result
// may still have written to `out`, so read it only after true.
bool FindPenetration(const WorldShape& a, const WorldShape& b, Penetration& out) {
  const float r = a.radius + b.radius;
  b2Vec2 va[4], vb[4];
  const b2DistanceOutput d = CoreDistance(a, b, va, vb);
  const int na = a.Core(va), nb = b.Core(vb);
  if (d.distance >= kCoreTolerance) {
    // Cores apart: the overlap lies along the line between their closest points.
    if (d.distance >= r) return false;
    // Circles of radius 1 at x = 0 (a) and x = 1.5 (b) give normal (-1, 0) and depth 0.5; the
    // facing surfaces lie at x = 1 and x = 0.5, so the point is at x = 0.75.
    out.normal = (1.0f / d.distance) * (d.pointA - d.pointB);
    out.depth = r - d.distance;
    const b2Vec2 surfaceA = d.pointA - a.radius * out.normal, surfaceB = d.pointB + b.radius * out.normal;
    out.point = 0.5f * (surfaceA + surfaceB);
    return true;
  }
  // Cores overlap: the shortest way out is along a face normal of one of the cores.
  b2Vec2 axes[4];
  // Each core adds at most two normals, so four slots are enough.
  int count = CoreNormals(a, axes);
  count += CoreNormals(b, axes + count);
  if (count == 0) {
    // Two points (concentric circles): any direction is as short; up the screen.
    out.normal = b2Vec2(0, 1);
    out.depth = r;
    out.point = a.center;
    return out.depth > 0;
  }
  float best = std::numeric_limits<float>::max();
  for (int i = 0; i < count; ++i) {
    float loA, hiA, loB, hiB;
    Project(va, na, axes[i], loA, hiA);
    Project(vb, nb, axes[i], loB, hiB);
    // With r = 0, a spanning 0..2 and b spanning 1.5..4, up is 4 and down is 0.5, so a leaves
    // along the negative axis.
    const float up = hiB - loA + r;    // move a along +axis
    const float down = hiA - loB + r;  // move a along -axis
    // Strict comparisons keep the first of equal exits, with the axes of a tried before those of
    // b.
    if (up < best) best = up, out.normal = axes[i];
    if (down < best) best = down, out.normal = -axes[i];
  }
  out.depth = best;
  // The point of a that reaches farthest into b; going back half the depth lands in the middle of
  // the overlap, x = 1.75 in the example above.
  const b2Vec2 deepestOfA = Support(va, na, -out.normal) - a.radius * out.normal;
  out.point = deepestOfA + 0.5f * best * out.normal;
  return best > 0;
}

// The boundary counts as inside here, unlike in Overlaps.
bool ContainsPoint(const WorldShape& shape, b2Vec2 p) {
  switch (shape.kind) {
    case ShapeKind::Circle:
      return b2DistanceSquared(shape.center, p) <= shape.radius * shape.radius;
    case ShapeKind::Box:
      return BoxPointDistanceSq(shape, p) <= 0;
    case ShapeKind::Capsule: {
      b2Vec2 v[4];
      shape.Core(v);
      return SegmentPointDistanceSq(v[0], v[1], p) <= shape.radius * shape.radius;
    }
  }
  return false;
}

bool OverlapsCircle(const WorldShape& shape, b2Vec2 center, float radius) {
  WorldShape disc;
  disc.kind = ShapeKind::Circle;
  disc.center = center;
  disc.radius = radius;
  // A disc of radius 0 fails the strict test even inside a shape, so its centre is checked as a
  // point.
  return Overlaps(shape, disc) || ContainsPoint(shape, center);
}

// `direction` must have unit length, because the hit distance is taken as a fraction of `length`.
bool RayCast(const WorldShape& shape, b2Vec2 origin, b2Vec2 direction, RayHit& out) {
  if (ContainsPoint(shape, origin)) {
    out.distance = 0;
    out.point = origin;
    // A start inside the shape has no surface hit, so the normal simply faces back along the ray.
    out.normal = -direction;
    return true;
  }
  // Box2D's shape ray casts take a segment: make it long enough to reach past the shape.
  const b2Vec2 reach = shape.aabb.upperBound - shape.aabb.lowerBound;
  // Distance to the centre plus the diagonal of the bounds, with 1 to spare: from 10 units away, a
  // 2 x 2 box gives about 13.83.
  const float length = (shape.center - origin).Length() + reach.Length() + 1.0f;
  b2RayCastInput input;
  input.p1 = origin;
  input.p2 = origin + length * direction;
  input.maxFraction = 1.0f;
  const b2Transform identity = IdentityTransform();

  // Any value above maxFraction means no hit yet; each cast keeps the nearest hit.
  float bestFraction = 2.0f;
  b2Vec2 bestNormal(0, 0);
  auto castCircle = [&](b2Vec2 center, float radius) {
    b2CircleShape circle;
    circle.m_p = center;
    circle.m_radius = radius;
    b2RayCastOutput o;
    if (circle.RayCast(&o, input, identity, 0) && o.fraction < bestFraction) bestFraction = o.fraction, bestNormal = o.normal;
  };
  auto castBox = [&](b2Vec2 center, b2Rot rot, b2Vec2 half) {
    // A box without area has no faces to hit. For a capsule without a straight part, the end
    // circles already cover the shape.
    if (half.x <= 0 || half.y <= 0) return;
    b2PolygonShape box;
    box.SetAsBox(half.x, half.y, center, rot.GetAngle());
    b2RayCastOutput o;
    if (box.RayCast(&o, input, identity, 0) && o.fraction < bestFraction) bestFraction = o.fraction, bestNormal = o.normal;
  };
  switch (shape.kind) {
    case ShapeKind::Circle:
      castCircle(shape.center, shape.radius);
      break;
    case ShapeKind::Box:
      castBox(shape.center, shape.rot, shape.half);
      break;
    case ShapeKind::Capsule: {
      b2Vec2 v[4];
      shape.Core(v);
      castCircle(v[0], shape.radius);
      castCircle(v[1], shape.radius);
      // The capsule is the union of two end circles and this box. The box's short sides lie within
      // the circles, so from outside a circle is met no later than they are.
      castBox(shape.center, shape.rot, b2Vec2(shape.half.x, shape.radius));
      break;
    }
  }
  // Nothing was hit, and `out` is left untouched.
  if (bestFraction > 1.0f) return false;
  out.distance = bestFraction * length;
  out.point = origin + out.distance * direction;
  out.normal = bestNormal;
  return true;
}

} // namespace tf
