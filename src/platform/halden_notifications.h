#pragma once
// `HaldenNotifications`: at every start, clears the scheduled local notifications and schedules a
// fresh week of daily reminders at `dailyNotificationsHour`:00:00 local time. The newest copy is
// `Instance()`; each copy clears before it schedules, so the schedule never holds more than one
// week, however many copies there are.
#include <string>
#include <vector>

#include "runtime/core/component.h"
#include "runtime/core/ref.h"
#include "runtime/services/notification_scheduler.h"

namespace tf {

/// The reminders for a start at `now`: ids 1 … count, the first today at hour:00:00 unless that
/// hour has begun, one a day; each delay is the whole minutes (truncated) from `now` to its time.
std::vector<ScheduledNotification> DailyReminders(const LocalDateTime& now, int hour, int count, const std::string& title,
                                                  const std::string& message);

class HaldenNotifications final : public Component {
  TF_COMPONENT(HaldenNotifications)
public:
  template <class F> static void Fields(F& f) {
    f.Field("dailyNotificationsTitle", &HaldenNotifications::dailyNotificationsTitle);
    f.Field("dailyNotificationsContent", &HaldenNotifications::dailyNotificationsContent);
    f.Field("dailyNotificationsHour", &HaldenNotifications::dailyNotificationsHour).Range(0, 23);
    f.Field("notificationsCount", &HaldenNotifications::notificationsCount).Range(0, 100);
  }

  std::string dailyNotificationsTitle;    // empty: the `reminderTitle` setting
  std::string dailyNotificationsContent;  // empty: the `reminderText` setting
  int32_t dailyNotificationsHour = 19;    // local hour 0-23 (minute and second 0)
  int32_t notificationsCount = 7;

  static HaldenNotifications* Instance();
  void CancelCounter();
  void InitializeDailyNotifications();

  void OnCreate() override;

private:
  /// The week of reminders this copy schedules (a bad hour is logged and the nearest one used).
  std::vector<ScheduledNotification> Reminders() const;

  static Ref<HaldenNotifications> instance_;
};

} // namespace tf
