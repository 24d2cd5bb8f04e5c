#pragma once
// The local-notification stand-in: the schedule is written whole to "notifications.json" in the
// data folder after every change (through the atomic write: a full disk keeps the old schedule),
//   {"notifications": [{"id": 1, "title": "...", "message": "...", "delayMinutes": 29,
//                       "fireAt": "2026-12-24 19:00:00", "sound": "default_sound", "vibrate": false,
//                       "smallIcon": "xhdpismall", "largeIcon": "xhdpi"}, ...]}
// A notification scheduled with an id already in the schedule replaces it.
#include <filesystem>
#include <vector>

#include "runtime/services/notification_scheduler.h"

namespace tf {

class ScheduleFileNotifications final : public NotificationScheduler {
public:
  static constexpr const char* kFileName = "notifications.json";
  explicit ScheduleFileNotifications(std::filesystem::path file) : file_(std::move(file)) {}

  void CancelAll() override;
  void Schedule(const ScheduledNotification& notification) override;
  void ReplaceAll(std::vector<ScheduledNotification> notifications) override;
  std::vector<ScheduledNotification> Scheduled() const override { return scheduled_; }

private:
  void Write() const;

  std::filesystem::path file_;
  std::vector<ScheduledNotification> scheduled_;
};

} // namespace tf
