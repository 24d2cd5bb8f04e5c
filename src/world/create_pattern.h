#pragma once
// Formations: `CreatePattern` is a shared record (assets/records/) of 2D offsets, one per clone;
// each distinct y is one row. Spawn steps (`GenerateIteration`…) are records embedded in a
// generator's data.
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/math/vec.h"

namespace tf {

class StuffGenerator;

struct CreatePattern {
  template <class F> static void Fields(F& f) { f.Field("positions", &CreatePattern::positions); }
  std::vector<Vec2> positions;

  const std::vector<Vec2>& Positions() const { return positions; }
  float MaxX() const;
  float MinX() const;
  /// Distinct y values in order of first appearance (exact equality): the rows.
  std::vector<float> Ys() const;
};

/// One spawn step: a formation drawn from `createPatterns`, every row of template `index`
/// (-1: a random non-group template per row, or with `includeGroubs` possibly a group).
struct GenerateIteration {
  template <class F> static void Fields(F& f) {
    f.Field("index", &GenerateIteration::index).Range(-1, 1000);
    f.Field("createPatterns", &GenerateIteration::createPatterns);
    f.Field("includeGroubs", &GenerateIteration::includeGroubs);
  }
  int32_t index = -1;
  std::vector<std::shared_ptr<const CreatePattern>> createPatterns;
  bool includeGroubs = false;

  /// Lays out one formation for `generator`.
  void Init(StuffGenerator& generator) const;
  static bool IsGroub(int32_t index, const StuffGenerator& generator);
};

/// A scripted step at `time` seconds of the generator's clock.
struct GenerateIterationOnce : GenerateIteration {
  template <class F> static void Fields(F& f) {
    GenerateIteration::Fields(f);
    f.Field("time", &GenerateIterationOnce::time).Range(0, 3600);
  }
  float time = 0;
};

/// Repeating random steps: every `minWaitTime`..`maxWaitTime` seconds one of `items` runs.
struct GenerateIterationMultiple {
  template <class F> static void Fields(F& f) {
    f.Field("items", &GenerateIterationMultiple::items);
    f.Field("minWaitTime", &GenerateIterationMultiple::minWaitTime).Range(0.05, 3600);
    f.Field("maxWaitTime", &GenerateIterationMultiple::maxWaitTime).Range(0.05, 3600);
  }
  std::vector<GenerateIteration> items;
  float minWaitTime = 1, maxWaitTime = 2;
  float timer = 0;  // seconds to the next run
};

} // namespace tf
