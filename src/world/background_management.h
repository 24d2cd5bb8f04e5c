#pragma once
// The endlessly scrolling ground: `BackgroundManagement` keeps two live tiles, clones of a cyclic
// list of tile kinds, moves them down every frame and, when the oldest has left the screen,
// replaces it with a new tile on top. With `flip`, every other tile is mirrored vertically so a
// tile joins seamlessly with itself.
#include <cstdint>
#include <deque>
#include <list>
#include <vector>

#include "runtime/core/component.h"
#include "runtime/math/vec.h"

namespace tf {

class BackgroundManagement;

/// One live tile.
struct BackgroundObject {
  Ref<GameObject> obj;
  float Y() const;
  /// The tile's child named "Spawn Point" (null if it has none).
  Transform* SpawnPoint() const;
};

/// One tile kind: its template and its live clones, oldest first.
struct BackgroundGroub {
  template <class F> static void Fields(F& f) { f.Field("backgrounds", &BackgroundGroub::backgrounds); }
  Ref<GameObject> backgrounds;  // the tile template; has a child named "Spawn Point"
  Ref<BackgroundManagement> management;
  std::list<BackgroundObject> objects;

  bool Initialized() const { return !objects.empty(); }
  /// y of the oldest clone; NaN when there is none.
  float Y() const;
  Transform* SpawnPoint() const;
  void Initialize(Vec3 pos, Quat oriantation, GameObject& parent);
};

class BackgroundManagement final : public Component {
  TF_COMPONENT(BackgroundManagement)
public:
  template <class F> static void Fields(F& f) {
    f.Field("groubs", &BackgroundManagement::groubs);
    // Tiles are placed one height apart until they cover the screen: the lower the height, the
    // more tiles a frame makes (bounded all the same: kMaxTilesPerFrame).
    f.Field("size", &BackgroundManagement::size).Range(1, 1000);
    f.Field("speed", &BackgroundManagement::speed).Range(0, 100);
    f.Field("moving", &BackgroundManagement::moving);
    f.Field("flip", &BackgroundManagement::flip);
  }

  std::vector<BackgroundGroub> groubs;  // tile kinds, used in cyclic order
  Vec2 size{16, 32};                    // y: the height of one tile, units
  float speed = 3;                      // units/s before the global speed factor
  bool moving = true;
  bool flip = false;                    // mirror every other tile vertically
  int32_t lastGroub = -1;               // kind of the newest tile (index into groubs)
  bool invert = false;                  // whether the next tile is mirrored
  int32_t lastSelected = 0;             // tiles created so far
  std::deque<int32_t> createdBackgrounds;  // kind of every live tile, oldest first

  /// The most tiles one frame makes (each a clone of a tile template).
  static constexpr int kMaxTilesPerFrame = 4;

  void CreateNextBackground();
  void OnCreate() override;
  void Update() override;
};

} // namespace tf
