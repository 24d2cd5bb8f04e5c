// The service files on a disk that fills up while the game runs: each write that cannot complete
// is logged and leaves the file as it was (never empty, never half written, no temporary left).
// Run twice: on a 64 KiB tmpfs filled to the last byte (root only; skipped elsewhere), and under a
// file-size limit that fails every write as a full disk would (no privilege needed).
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "runtime/core/atomic_file.h"

#include "runtime/services/local_consent_dialog.h"
#include "runtime/services/local_game_services.h"
#include "runtime/services/local_store_review.h"
#include "runtime/services/schedule_file_notifications.h"
#include "runtime/services/service_settings.h"
#include "runtime/services/greeting_setting.h"
#include "runtime/services/services_test.h"
#include "support/full_disk.h"

namespace tf::test {
namespace {

enum class FullDisk { SmallTmpfs, FileSizeLimit };

class FullDiskTest : public ServicesTest, public ::testing::WithParamInterface<FullDisk> {
protected:
  /// Runs `write` with the disk full, then frees it again.
  void WhileFull(const std::function<void()>& write) {
    if (GetParam() == FullDisk::SmallTmpfs) {
      tmpfs.Fill();
      write();
      tmpfs.Unfill();
    } else {
      FileSizeLimit limit(4);
      write();
    }
  }

  struct ReplacedFile {
    const char* name;
    /// Writes the file's content of `round` through the service that keeps it.
    std::function<void(PlatformServices& services, int round)> write;
  };

  std::vector<ReplacedFile> ReplacedFiles() {
    return {
        {LocalGameServices::kFileName, [](PlatformServices& s, int round) { s.gameServices().ReportScore(1000 * round, "total", {}); }},
        {LocalStoreReview::kFileName, [](PlatformServices& s, int) { s.storeReview().RequestReviewFlow({}); }},
        {ScheduleFileNotifications::kFileName,
         [](PlatformServices& s, int round) {
           ScheduledNotification n;
           n.id = round;
           n.title = fmt::format("round {}", round);
           s.notifications().ReplaceAll({n, n});
         }},
        {ServiceSettings::kFileName,
         [this](PlatformServices&, int round) {
           ServiceSettings settings;
           std::string error;
           ASSERT_TRUE(settings.Set("greeting", fmt::format("round {}", round), error)) << error;
           settings.WriteFile(dir.path() / ServiceSettings::kFileName);
         }},
        // Stored when the player closes the dialog; the third round turns the section off.
        {LocalConsentDialog::kFileName,
         [this](PlatformServices& s, int round) {
           ConsentDialogDescription dialog;
           dialog.toggles.push_back({"Ads", "Ads Personalization", "When enabled, ...", true});
           ASSERT_TRUE(s.consent().Show(dialog, {}));
           Step();
           if (round == 3) Tap("Ads Personalization");
           Tap("Close Consent");
         }},
    };
  }

  SmallTmpfs tmpfs{dir.path()};
};

TEST_P(FullDiskTest, EachServiceFileKeepsItsOldContentAndTheFailureIsLogged) {
  if (GetParam() == FullDisk::SmallTmpfs && !tmpfs.mounted()) GTEST_SKIP() << "mounting a tmpfs needs root";
  PlatformServices& services = AddServices({{"clock", "2026-12-24 18:30:20"}});
  std::optional<bool> signedIn;
  services.gameServices().SignIn([&](bool ok) { signedIn = ok; });
  Step(2);
  ASSERT_EQ(signedIn, true);
  for (const ReplacedFile& file : ReplacedFiles()) {
    SCOPED_TRACE(file.name);
    const std::filesystem::path path = dir.path() / file.name;
    file.write(services, 1);
    Step(2);
    const std::string before = ReadText(path);
    ASSERT_FALSE(before.empty());
    errors.clear();
    WhileFull([&] {
      file.write(services, 2);
      Step(2);
    });
    EXPECT_EQ(ReadText(path), before);
    EXPECT_FALSE(std::filesystem::exists(TemporaryPathOf(path)));
    ASSERT_FALSE(errors.empty()) << "the failure was not logged";
    EXPECT_NE(errors[0].find(file.name), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("keeps its old content"), std::string::npos) << errors[0];
    // Once there is room again, the next write goes through.
    file.write(services, 3);
    Step(2);
    EXPECT_NE(ReadText(path), before);
  }
}

INSTANTIATE_TEST_SUITE_P(Disks, FullDiskTest, ::testing::Values(FullDisk::SmallTmpfs, FullDisk::FileSizeLimit),
                         [](const auto& info) { return info.param == FullDisk::SmallTmpfs ? "SmallTmpfs" : "FileSizeLimit"; });

TEST(ScheduleFile, ReplacingTheScheduleDropsTheOldOnesAndKeepsTheLastOfAnId) {
  ScratchDir dir{"treadfire-services"};
  const std::filesystem::path file = dir.path() / ScheduleFileNotifications::kFileName;
  ScheduleFileNotifications n(file);
  ScheduledNotification old;
  old.id = 9;
  n.Schedule(old);
  std::vector<ScheduledNotification> week(7);
  for (int i = 0; i < 7; ++i) week[size_t(i)].id = i + 1;
  week[6].id = 6;
  week[6].title = "the later 6";
  n.ReplaceAll(week);
  nlohmann::json json = nlohmann::json::parse(ReadText(file));
  ASSERT_EQ(json["notifications"].size(), 6u);
  EXPECT_EQ(json["notifications"][0]["id"], 1);
  EXPECT_EQ(json["notifications"][5]["title"], "the later 6");
  EXPECT_EQ(n.Scheduled().size(), 6u);
}

} // namespace
} // namespace tf::test
