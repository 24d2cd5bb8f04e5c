#pragma once
// The local-notification package's role: clear the scheduled notifications, schedule one, or
// replace the schedule whole.
#include <string>
#include <vector>

#include "runtime/services/local_clock.h"

namespace tf {

struct ScheduledNotification {
  int id = 0;
  std::string title;
  std::string message;
  int delayMinutes = 0;    // what the platform is given: whole minutes from now
  LocalDateTime fireAt;    // the local time the reminder is meant for
  std::string sound = "default_sound";
  bool vibrate = false;
  std::string smallIcon = "xhdpismall";
  std::string largeIcon = "xhdpi";
};

class NotificationScheduler {
public:
  virtual ~NotificationScheduler() = default;
  virtual void CancelAll() = 0;
  virtual void Schedule(const ScheduledNotification& notification) = 0;
  /// The schedule becomes `notifications`, as one change (a schedule kept in a file is written
  /// once, not once per notification).
  virtual void ReplaceAll(std::vector<ScheduledNotification> notifications) = 0;
  virtual std::vector<ScheduledNotification> Scheduled() const = 0;
};

} // namespace tf
