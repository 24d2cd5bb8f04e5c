// Named assets: shared by every holder; costly ones made on first use, once.
#include <gtest/gtest.h>

#include "runtime/core/assets.h"

namespace tf::test {
namespace {

// The asset table is the program's: each test keeps its assets under a type of its own, so that
// no test finds, lets go or makes again what another left there (the tests share one process
// when the program runs whole).
struct Picture {
  int size = 0;
};
struct StagePicture : Picture {};

// The factory counts its own calls, so the test can tell listing a name from building the asset:
// made stays 0 after Names and is 1 after two Finds.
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
  // NameOf goes the other way, from the object's address back to the name it was registered under.
  EXPECT_EQ(Assets::NameOf(first.get()), "lazy picture");
  EXPECT_EQ(Assets::Find<Picture>("absent"), nullptr);
}

TEST(Assets, ALazyAssetOnlyTheTableHoldsIsLetGoAndMadeAgainOnTheNextFind) {
  int made = 0;
  Assets::AddLazy<StagePicture>("stage picture", [&]() -> std::shared_ptr<const StagePicture> {
    ++made;
    return std::make_shared<StagePicture>(StagePicture{{made}});
  });
  Assets::Add<StagePicture>("kept picture", std::make_shared<StagePicture>(StagePicture{{1}}));
  auto held = Assets::Find<StagePicture>("stage picture");
  EXPECT_EQ(Assets::ReleaseUnusedLazy<StagePicture>(), 0u) << "a scene still holds it";
  held.reset();
  std::vector<int> released;
  EXPECT_EQ(Assets::ReleaseUnusedLazy<StagePicture>([&](const StagePicture& p) { released.push_back(p.size); }), 1u);
  EXPECT_EQ(released, std::vector<int>{1});
  EXPECT_NE(Assets::Find<StagePicture>("kept picture"), nullptr) << "an asset added whole is never let go";
  EXPECT_EQ(made, 1);
  auto again = Assets::Find<StagePicture>("stage picture");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(made, 2);
  EXPECT_EQ(Assets::Find<StagePicture>("stage picture"), again);
  EXPECT_EQ(made, 2);
}

} // namespace
} // namespace tf::test
