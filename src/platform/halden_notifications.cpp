/*
 * Builds the daily reminders from the clock, the hour and the count, and hands the scheduler a
 * complete list. OnCreate fills empty texts from the settings before it calls CancelCounter,
 * because Reminders copies them into each entry. CancelCounter replaces the whole schedule, while
 * InitializeDailyNotifications replaces entries by id and keeps the rest.
 */
#include "platform/halden_notifications.h"

#include <algorithm>

#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/services/platform_services.h"

namespace tf {

TF_REGISTER_COMPONENT(HaldenNotifications)

Ref<HaldenNotifications> HaldenNotifications::instance_;

std::vector<ScheduledNotification> DailyReminders(const LocalDateTime& now, int hour, int count, const std::string& title,
                                                  const std::string& message) {
  std::vector<ScheduledNotification> out;
  // With hour 19, a start at 18:30 gives e = 0 and a first reminder today; a start at 19:00 gives
  // e = 1 and the first one tomorrow.
  int e = now.hour >= hour ? 1 : 0;  // today's slot has begun or passed
  for (int k = 0; k < count; ++k) {
    ScheduledNotification n;
    n.id = k + 1;
    n.title = title;
    n.message = message;
    n.fireAt = now.At(hour, 0, 0).PlusDays(k + e);
    // Whole minutes, truncated: from 18:30:20 to 19:00:00 is 1780 seconds, so the delay is 29.
    n.delayMinutes = int((n.fireAt.SecondsSinceEpoch() - now.SecondsSinceEpoch()) / 60);
    out.push_back(n);
  }
  return out;
}

HaldenNotifications* HaldenNotifications::Instance() { return instance_.Get(); }

void HaldenNotifications::OnCreate() {
  instance_ = this;
  const ServiceSettings& s = PlatformServices::Get().settings();
  if (dailyNotificationsTitle.empty()) dailyNotificationsTitle = s.Text("reminderTitle");
  if (dailyNotificationsContent.empty()) dailyNotificationsContent = s.Text("reminderText");
  CancelCounter();
  if (!gameObject().transform().parent()) MarkPersistent(gameObject());
}

void HaldenNotifications::CancelCounter() {
  // Cleared and scheduled as one change: the schedule is written once.
  PlatformServices::Get().notifications().ReplaceAll(Reminders());
}

void HaldenNotifications::InitializeDailyNotifications() {
  NotificationScheduler& scheduler = PlatformServices::Get().notifications();
  std::vector<ScheduledNotification> schedule = scheduler.Scheduled();
  for (ScheduledNotification& n : Reminders()) {
    // Dropping the old entry first keeps ids unique. If seven are scheduled and the count is now
    // 3, ids 1 to 3 are renewed and 4 to 7 stay.
    std::erase_if(schedule, [&](const ScheduledNotification& kept) { return kept.id == n.id; });
    schedule.push_back(std::move(n));
  }
  scheduler.ReplaceAll(std::move(schedule));
}

std::vector<ScheduledNotification> HaldenNotifications::Reminders() const {
  PlatformServices& services = PlatformServices::Get();
  // An hour outside the day would schedule nonsense; the nearest valid hour is used.
  int hour = std::clamp(int(dailyNotificationsHour), 0, 23);
  if (hour != dailyNotificationsHour) Log::Error("Daily reminders: hour {} is not 0-23; using {}", dailyNotificationsHour, hour);
  return DailyReminders(services.clock().Now(), hour, notificationsCount, dailyNotificationsTitle, dailyNotificationsContent);
}

} // namespace tf
