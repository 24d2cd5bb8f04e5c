#pragma once
// Local date and time for the services (daily reminders), and the clock they read. Game code reads
// no wall clock; the services that need the date ask a `LocalClock`, which tests and scripts fix
// with the `clock` setting.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tf {

/// A local calendar date and time of day (no time zone: what the device's clock shows).
struct LocalDateTime {
  int year = 1970, month = 1, day = 1;  // month 1-12, day 1-31
  int hour = 0, minute = 0, second = 0;

  /// Seconds since 1970-01-01 00:00:00 of the same calendar (no zone, no leap seconds).
  int64_t SecondsSinceEpoch() const;
  static LocalDateTime FromSecondsSinceEpoch(int64_t seconds);
  /// The same time of day `days` calendar days later (or earlier).
  LocalDateTime PlusDays(int days) const;
  /// The same date at hh:mm:ss.
  LocalDateTime At(int hh, int mm, int ss) const;
  /// "YYYY-MM-DD HH:MM:SS".
  std::string ToString() const;
  bool operator==(const LocalDateTime&) const = default;
};

/// Parses "YYYY-MM-DD HH:MM:SS" (also with a 'T' between date and time); none for anything else,
/// including dates that do not exist (2026-02-30).
std::optional<LocalDateTime> ParseLocalDateTime(std::string_view text);

class LocalClock {
public:
  virtual ~LocalClock() = default;
  virtual LocalDateTime Now() const = 0;
};

/// The device's clock in its local time zone.
class SystemClock final : public LocalClock {
public:
  LocalDateTime Now() const override;
};

/// Always the same moment (the `clock` setting; tests).
class FixedClock final : public LocalClock {
public:
  explicit FixedClock(LocalDateTime now) : now_(now) {}
  LocalDateTime Now() const override { return now_; }
  void Set(LocalDateTime now) { now_ = now; }

private:
  LocalDateTime now_;
};

} // namespace tf
