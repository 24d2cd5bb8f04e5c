/*
 * Keeps the scheduled notifications in memory and mirrors them to a JSON file. Each change edits
 * scheduled_ first and then calls Write, which serialises the whole list. The file is output only:
 * nothing here reads it back, and a new object starts empty.
 */
#include "runtime/services/schedule_file_notifications.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "runtime/services/service_context.h"

namespace tf {

void ScheduleFileNotifications::CancelAll() {
  scheduled_.clear();
  Write();
}

void ScheduleFileNotifications::Schedule(const ScheduledNotification& notification) {
  std::erase_if(scheduled_, [&](const ScheduledNotification& n) { return n.id == notification.id; });
  scheduled_.push_back(notification);
  Write();
}

// Duplicates within the input resolve like repeated Schedule calls, the last one winning: ids 1,
// 2, 1 leave 2, then the second 1. The file is written once for the batch.
void ScheduleFileNotifications::ReplaceAll(std::vector<ScheduledNotification> notifications) {
  scheduled_.clear();
  for (ScheduledNotification& n : notifications) {
    std::erase_if(scheduled_, [&](const ScheduledNotification& kept) { return kept.id == n.id; });
    scheduled_.push_back(std::move(n));
  }
  Write();
}

void ScheduleFileNotifications::Write() const {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const ScheduledNotification& n : scheduled_)
    list.push_back({{"id", n.id},
                    {"title", n.title},
                    {"message", n.message},
                    {"delayMinutes", n.delayMinutes},
                    {"fireAt", n.fireAt.ToString()},
                    {"sound", n.sound},
                    {"vibrate", n.vibrate},
                    {"smallIcon", n.smallIcon},
                    {"largeIcon", n.largeIcon}});
  nlohmann::ordered_json json{{"notifications", list}};
  WriteFileReplacing(file_, json.dump(2) + "\n");
}

} // namespace tf
