/*
 * Turns calendar dates into seconds since 1970 and back, and reads and writes them as text.
 * Everything goes through a day count: DaysFromCivil and CivilFromDays are each other's inverse,
 * which PlusDays uses to carry over months and years and ParseLocalDateTime uses to find dates
 * that do not exist.
 */
#include "runtime/services/local_clock.h"

#include <ctime>

#include <fmt/format.h>

namespace tf {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date, and back (the well-known civil-date
// algorithms on 400-year eras).
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // The year is counted from March, so the leap day falls at its very end and January and February
  // belong to the year before.
  y -= m <= 2;
  // Division truncates toward zero; taking off 399 first makes negative years round down to their
  // era.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Day of the March-based year, from 0: March 1 gives 0 and February 29 gives 337 + 28 = 365.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era of 400 years has 146097 days. The last term moves day 0 from 0000-03-01 to 1970-01-01:
  // that date gives 4 * 146097 + 135080 - 719468 = 0.
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Takes the leap days out of the day count before dividing by 365, so the last day of a leap
  // year does not spill into the next year.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  d = int(doy - (153 * mp + 2) / 5 + 1);
  m = int(mp < 10 ? mp + 3 : mp - 9);
  y = int(yoe + era * 400 + (m <= 2));
}

// Rounds down where plain division rounds toward zero. For -1 second this gives day -1, leaving
// 86399 seconds, so the result is 1969-12-31 23:59:59.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

} // namespace

int64_t LocalDateTime::SecondsSinceEpoch() const {
  return DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

LocalDateTime LocalDateTime::FromSecondsSinceEpoch(int64_t seconds) {
  LocalDateTime t;
  int64_t days = FloorDiv(seconds, 86400);
  int64_t rest = seconds - days * 86400;
  CivilFromDays(days, t.year, t.month, t.day);
  t.hour = int(rest / 3600);
  t.minute = int(rest / 60 % 60);
  t.second = int(rest % 60);
  return t;
}

LocalDateTime LocalDateTime::PlusDays(int days) const {
  return FromSecondsSinceEpoch(SecondsSinceEpoch() + int64_t(days) * 86400);
}

LocalDateTime LocalDateTime::At(int hh, int mm, int ss) const {
  LocalDateTime t = *this;
  t.hour = hh;
  t.minute = mm;
  t.second = ss;
  return t;
}

std::string LocalDateTime::ToString() const {
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", year, month, day, hour, minute, second);
}

std::optional<LocalDateTime> ParseLocalDateTime(std::string_view text) {
  // The length is tested first, which makes all the fixed positions below valid.
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || (text[10] != ' ' && text[10] != 'T') ||
      text[13] != ':' || text[16] != ':')
    return std::nullopt;
  auto number = [&](size_t at, size_t length, int& out) {
    out = 0;
    for (size_t i = at; i < at + length; ++i) {
      // Only digits pass, so signs and spaces such as "+1" or " 1" are refused.
      if (text[i] < '0' || text[i] > '9') return false;
      out = out * 10 + (text[i] - '0');
    }
    return true;
  };
  LocalDateTime t;
  if (!number(0, 4, t.year) || !number(5, 2, t.month) || !number(8, 2, t.day) || !number(11, 2, t.hour) ||
      !number(14, 2, t.minute) || !number(17, 2, t.second))
    return std::nullopt;
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.hour > 23 || t.minute > 59 || t.second > 59) return std::nullopt;
  // A day past the month's end comes back as another date.
  if (LocalDateTime::FromSecondsSinceEpoch(t.SecondsSinceEpoch()) != t) return std::nullopt;
  return t;
}

LocalDateTime SystemClock::Now() const {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // std::tm counts years from 1900 and months from 0.
  return LocalDateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                       local.tm_sec};
}

} // namespace tf
