// Sprites sort by sorting layer, then order in layer, then z (larger z farther), then creation.
#include "render_fixture.h"
#include "runtime/render/sorting_layers.h"

namespace tf::test {
namespace {

struct Placement {
  const char* layer;
  int order;
  float z;
};
struct OrderCase {
  const char* what;
  Placement first, second;  // first is created first
  bool secondOnTop;
};

class SpriteOrder : public RenderTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(SpriteOrder, DecidesWhichSpriteIsOnTop) {
  const OrderCase& c = GetParam();
  const Color red(1, 0, 0, 1), green(0, 1, 0, 1);
  Sprite* a = SpriteAt(Solid(red), {0, 0, c.first.z});
  a->sortingLayer = c.first.layer;
  a->sortingOrder = c.first.order;
  Sprite* b = SpriteAt(Solid(green), {0, 0, c.second.z});
  b->sortingLayer = c.second.layer;
  b->sortingOrder = c.second.order;
  Step();
  EXPECT_TRUE(Near(PixelAt(270, 540), c.secondOnTop ? green : red)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteOrder,
    ::testing::Values(OrderCase{"later creation on top when all else is equal", {"Default", 0, 0}, {"Default", 0, 0}, true},
                      OrderCase{"a later layer wins over order", {"Effects", 0, 0}, {"Units", 100, 0}, false},
                      OrderCase{"a later layer wins over z", {"Ground", 0, 5}, {"Units", 0, 5}, true},
                      OrderCase{"higher order in the same layer", {"Units", 3, 0}, {"Units", 2, 0}, false},
                      OrderCase{"order beats z", {"Units", 1, 9}, {"Units", 0, -9}, false},
                      OrderCase{"smaller z is nearer", {"Units", 0, -1}, {"Units", 0, 1}, false},
                      OrderCase{"larger z is farther", {"Units", 0, 2}, {"Units", 0, 0.5f}, true},
                      OrderCase{"an unknown layer sorts as Default", {"Default", 1, 0}, {"NoSuchLayer", 0, 0}, false}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(RenderTest, UnknownLayerIsReportedOnceWithTheLayerNames) {
  SpriteAt(Solid(Color::White()), {0, 0, 0})->sortingLayer = "Clouds Of Doom";
  Step(3);
  int reports = 0;
  for (const auto& e : errors)
    if (e.find("Clouds Of Doom") != std::string::npos) {
      ++reports;
      EXPECT_NE(e.find("\"Background\""), std::string::npos) << e;
    }
  EXPECT_EQ(reports, 1);
}

TEST_F(RenderTest, ChildrenAndParentsSortByTheirOwnFields) {
  // A turret child over its hull: the child's order decides, not the hierarchy.
  Sprite* hull = SpriteAt(Solid(Color(1, 0, 0, 1)), {0, 0, 0});
  GameObject* t = engine.CreateObject("turret", &hull->transform());
  auto* turret = t->AddComponent<Sprite>();
  turret->sprite = Solid(Color(0, 0, 1, 1));
  turret->sortingOrder = -1;
  Step();
  EXPECT_TRUE(Near(PixelAt(270, 540), Color(1, 0, 0, 1)));
  turret->sortingOrder = 1;
  Step();
  EXPECT_TRUE(Near(PixelAt(270, 540), Color(0, 0, 1, 1)));
}

} // namespace
} // namespace tf::test
