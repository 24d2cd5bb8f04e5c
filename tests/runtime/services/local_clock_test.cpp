/*
 * Checks LocalDateTime from both ends: the parser's accepted and refused texts, day arithmetic,
 * and conversion to and from seconds since 1970. Day sums are compared through ToString, so those
 * cases cover the carry and the formatting together.
 */
#include "runtime/services/local_clock.h"

#include <gtest/gtest.h>

namespace tf {
namespace {

TEST(LocalClock, ParsesTheSettingsFormatAndRefusesDatesThatDoNotExist) {
  auto t = ParseLocalDateTime("2026-12-24 18:30:20");
  ASSERT_TRUE(t);
  EXPECT_EQ(*t, (LocalDateTime{2026, 12, 24, 18, 30, 20}));
  EXPECT_TRUE(ParseLocalDateTime("2028-02-29T00:00:00"));
  // Each entry breaks one rule: 29 February outside a leap year, month 13, hour 24, missing
  // seconds, minute 60, no date, no text, and a letter inside the seconds.
  for (const char* bad : {"2026-02-29 00:00:00", "2026-13-01 00:00:00", "2026-12-24 24:00:00", "2026-12-24 18:30",
                          "2026-12-24 18:60:00", "tomorrow", "", "2026-12-24 18:30:2x"})
    EXPECT_FALSE(ParseLocalDateTime(bad)) << bad;
}

TEST(LocalClock, DaysAddAcrossMonthsYearsAndLeapDays) {
  struct Case {
    LocalDateTime from;
    int days;
    const char* expected;
  };
  // The 1969 row adds zero days to the last second before the epoch, which must come back
  // unchanged.
  const Case cases[] = {
      {{2026, 12, 31, 19, 0, 0}, 1, "2027-01-01 19:00:00"},
      {{2028, 2, 28, 19, 0, 0}, 1, "2028-02-29 19:00:00"},
      {{2026, 2, 28, 19, 0, 0}, 1, "2026-03-01 19:00:00"},
      {{2026, 12, 24, 18, 30, 20}, 6, "2026-12-30 18:30:20"},
      {{2026, 1, 1, 0, 0, 0}, -1, "2025-12-31 00:00:00"},
      {{1969, 12, 31, 23, 59, 59}, 0, "1969-12-31 23:59:59"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.from.PlusDays(c.days).ToString(), c.expected);
}

TEST(LocalClock, SecondsSinceEpochRoundTrips) {
  LocalDateTime t{2026, 12, 24, 18, 30, 20};
  EXPECT_EQ(LocalDateTime::FromSecondsSinceEpoch(t.SecondsSinceEpoch()), t);
  EXPECT_EQ((LocalDateTime{1970, 1, 1, 0, 0, 0}).SecondsSinceEpoch(), 0);
}

} // namespace
} // namespace tf
