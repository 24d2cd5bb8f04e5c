#pragma once
// `Rain`: a decoration carried over the field by its spawner. Every so often it drops a spot (a
// puddle, a splash) that scrolls down with the ground and fades out at the end of its life.
#include <vector>

#include "player/i_poolable.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"
#include "runtime/math/vec.h"

namespace tf {

class Rain : public Component, public IPoolable {
  TF_COMPONENT(Rain)
public:
  template <class F> static void Fields(F& f) {
    f.Field("spots", &Rain::spots);
    f.Field("offset", &Rain::offset);
    f.Field("spotLifetime", &Rain::spotLifetime).Range(0, 3600);
    f.Field("minTime", &Rain::minTime).Range(0.01, 3600);
    f.Field("maxTime", &Rain::maxTime).Range(0.01, 3600);
    f.Method("Init", &Rain::InitOperation);
    f.Method("Die", &Rain::DieOperation);
    f.Method("CreateSpot", &Rain::CreateSpot);
  }

  std::vector<Ref<GameObject>> spots;  // spot kinds, picked at random; none: no spots
  Vec3 offset{1, 0, 0};                // added to every spot's position, units
  float spotLifetime = 2;              // seconds a spot lives (fading over its second half)
  float minTime = 0.5f, maxTime = 2;   // seconds between two spots
  float timer = 0;                     // seconds to the next spot

  /// Shown by the pool: shows itself and draws the wait for its first spot.
  void Init() override;
  /// Hides itself (its spots live on).
  void Die() override;
  /// Drops one spot below itself.
  void CreateSpot();

  void Update() override;

private:
  void InitOperation() { Init(); }
  void DieOperation() { Die(); }
};

} // namespace tf
