// Named assets: shared by every holder; costly ones made on first use, once.
#include <gtest/gtest.h>

#include "runtime/core/assets.h"

namespace tf::test {
namespace {

struct Picture {
  int size = 0;
};

TEST(Assets, LazyAssetIsMadeOnFirstFindOnlyAndListedBefore) {
  int made = 0;
  Assets::AddLazy<Picture>("lazy picture", [&]() -> std::shared_ptr<const Picture> {
    ++made;
    return std::make_shared<Picture>(Picture{7});
  });
  auto names = Assets::Names<Picture>();
  EXPECT_NE(std::find(names.begin(), names.end(), "lazy picture"), names.end());
  EXPECT_EQ(made, 0);
  auto first = Assets::Find<Picture>("lazy picture");
  auto second = Assets::Find<Picture>("lazy picture");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second) << "every holder shares one object";
  EXPECT_EQ(made, 1);
  EXPECT_EQ(Assets::NameOf(first.get()), "lazy picture");
  EXPECT_EQ(Assets::Find<Picture>("absent"), nullptr);
}

TEST(Assets, ALazyAssetOnlyTheTableHoldsIsLetGoAndMadeAgainOnTheNextFind) {
  int made = 0;
  Assets::AddLazy<Picture>("stage picture", [&]() -> std::shared_ptr<const Picture> {
    ++made;
    return std::make_shared<Picture>(Picture{made});
  });
  Assets::Add<Picture>("kept picture", std::make_shared<Picture>(Picture{1}));
  auto held = Assets::Find<Picture>("stage picture");
  EXPECT_EQ(Assets::ReleaseUnusedLazy<Picture>(), 0u) << "a scene still holds it";
  held.reset();
  std::vector<int> released;
  EXPECT_EQ(Assets::ReleaseUnusedLazy<Picture>([&](const Picture& p) { released.push_back(p.size); }), 1u);
  EXPECT_EQ(released, std::vector<int>{1});
  EXPECT_NE(Assets::Find<Picture>("kept picture"), nullptr) << "an asset added whole is never let go";
  EXPECT_EQ(made, 1);
  auto again = Assets::Find<Picture>("stage picture");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(made, 2);
  EXPECT_EQ(Assets::Find<Picture>("stage picture"), again);
  EXPECT_EQ(made, 2);
}

} // namespace
} // namespace tf::test
