/*
 * Turns a formation of 2D offsets into clones taken from a generator's pool. A step draws one
 * pattern, picks a random origin on the spawn line that leaves room for the pattern's width,
 * chooses a template for each row and then asks Peek() for one clone per offset. With a circle
 * spawner there is no common origin: each clone is shifted from the place Peek() gave it.
 */
#include "world/create_pattern.h"

#include <algorithm>

#include "runtime/core/game_object.h"
#include "runtime/core/random.h"
#include "runtime/core/record_type.h"
#include "world/stuff_generator.h"

namespace tf {

// Formations are defined by name in assets/records/.
TF_REGISTER_RECORD(CreatePattern)

float CreatePattern::MaxX() const {
  if (positions.empty()) return 0;
  // Starts from a real offset, not 0, so a pattern with x values -3 and -1 gives -1.
  float m = positions[0].x;
  for (const Vec2& p : positions) m = std::max(m, p.x);
  return m;
}

float CreatePattern::MinX() const {
  if (positions.empty()) return 0;
  float m = positions[0].x;
  for (const Vec2& p : positions) m = std::min(m, p.x);
  return m;
}

std::vector<float> CreatePattern::Ys() const {
  std::vector<float> ys;
  for (const Vec2& p : positions)
    if (std::find(ys.begin(), ys.end(), p.y) == ys.end()) ys.push_back(p.y);
  return ys;
}

bool GenerateIteration::IsGroub(int32_t index, const StuffGenerator& generator) {
  const auto& g = generator.groubsIndexes;
  return std::find(g.begin(), g.end(), index) != g.end();
}

void GenerateIteration::Init(StuffGenerator& generator) const {
  if (createPatterns.empty() || generator.templates.empty()) return;
  const CreatePattern* pattern = createPatterns[size_t(Random::Range(0, int(createPatterns.size())))].get();
  if (!pattern) return;
  const int templateCount = int(generator.templates.size());
  float width = pattern->MaxX() - pattern->MinX();

  Vec3 origin;
  if (!generator.circleSpawner) {
    Vec3 l = generator.leftSpawnPoint ? generator.leftSpawnPoint->position() : Vec3{};
    Vec3 r = generator.rightSpawnPoint ? generator.rightSpawnPoint->position() : Vec3{};
    float span = Vec2::Distance(l.xy(), r.xy());
    // For a line from x -5 to 5 and a pattern from -2 to 2, 6 units are free and the origin falls
    // between -3 and 3. A pattern wider than the line leaves 0, which pins the origin to the
    // centre.
    float free = std::max(0.0f, span - width);
    Vec3 centre = (l + r) * 0.5f;
    Vec3 d = (r - l).Normalized();
    Vec3 from = centre - d * (free * 0.5f), to = centre + d * (free * 0.5f);
    origin = Vec3::Lerp(from, to, Random::Range(0.0f, 1.0f));
  }

  // One draw decides whether a single group replaces the whole formation: with 1 group among 4
  // templates the chance is a quarter. A plain result is dropped, and the rows draw their own
  // below.
  if (includeGroubs && index == -1) {
    int k = Random::Range(0, templateCount);
    if (IsGroub(k, generator)) {
      GameObject* clone = generator.Peek(k);
      if (!clone) return;
      if (!generator.circleSpawner) clone->transform().SetPosition(origin);
      if (generator.handleMovement) generator.Move(*clone);
      return;
    }
  }

  std::vector<float> rows = pattern->Ys();
  std::vector<int> rowTemplate(rows.size(), index);
  if (index == -1) {
    bool anyPlain = false;
    for (int k = 0; k < templateCount; ++k) anyPlain |= !IsGroub(k, generator);
    if (!anyPlain) return;  // every template is a group: no row can be filled
    // Redraws until a plain template comes up; the check above guarantees that this ends.
    for (int& t : rowTemplate) do t = Random::Range(0, templateCount); while (IsGroub(t, generator));
  }
  for (const Vec2& p : pattern->positions) {
    size_t row = size_t(std::find(rows.begin(), rows.end(), p.y) - rows.begin());
    GameObject* clone = generator.Peek(rowTemplate[row]);
    if (!clone) continue;
    Transform& t = clone->transform();
    if (!generator.circleSpawner)
      t.SetPosition(origin + Vec3{p.x, p.y, 0});
    else
      t.SetPosition(t.position() + t.right() * p.x + t.up() * p.y);
    // Must come before the next Peek(), which on a circle spawner overwrites the direction Move()
    // reads.
    if (generator.handleMovement) generator.Move(*clone);
  }
}

} // namespace tf
