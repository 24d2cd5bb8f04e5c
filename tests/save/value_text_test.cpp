// Texts of typed values, their parsing whatever the process locale, and the scrambling step.
#include "save/value_text.h"

#include <clocale>
#include <cmath>
#include <locale>

#include <gtest/gtest.h>

#include "save/save_system.h"
#include "save/utf8.h"

namespace tf::test {
namespace {

using namespace value_text;

TEST(ValueText, IntegersParseOrGiveZero) {
  // The whole text must be one number, apart from outer spaces and a sign, so "12abc" gives 0 and
  // not 12. Overflow also gives 0 instead of the nearest limit: 2147483648 is one above the
  // int32_t maximum.
  const std::pair<const char*, int32_t> cases[] = {
      {"0", 0},          {"42", 42},   {"-17", -17},         {"+5", 5},      {" 12 ", 12},  {"2147483647", 2147483647},
      {"-2147483648", int32_t(-2147483648LL)}, {"2147483648", 0}, {"", 0}, {"abc", 0},  {"12abc", 0},
      {"1.5", 0},        {"+-1", 0},   {"- 1", 0},           {"0x10", 0},    {"１２", 0},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(ParseInt(text), expected) << "'" << text << "'";
  // Written as a subtraction because 2147483648 does not fit an int, so the minimum has no plain
  // int literal.
  EXPECT_EQ(IntText(-2147483647 - 1), "-2147483648");
}

TEST(ValueText, FloatsParseWithPointOrCommaOrGiveZero) {
  // Point and comma both serve as the decimal mark, but a text may hold just one of them:
  // "1.000,5" is not read as a thousand and a half. A number too large for a float gives 0, while
  // a spelled-out infinity is kept.
  const std::pair<const char*, float> cases[] = {
      {"0.75", 0.75f}, {"0,75", 0.75f}, {"-1,5", -1.5f}, {"1e-05", 1e-5f}, {"1E+06", 1e6f}, {" 2.5 ", 2.5f},
      {"+3", 3.0f},    {"7", 7.0f},     {"", 0.0f},      {"x", 0.0f},      {"1,2,3", 0.0f}, {"1.000,5", 0.0f},
      {"1.5f", 0.0f},  {"1e999", 0.0f},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(ParseFloat(text), expected) << "'" << text << "'";
  EXPECT_TRUE(std::isinf(ParseFloat("-inf")));
  // NaN is unequal to itself, so it cannot stand in the table, which compares with EXPECT_EQ.
  EXPECT_TRUE(std::isnan(ParseFloat("nan")));
}

TEST(ValueText, FloatTextsAreShortestAndReadBack) {
  EXPECT_EQ(FloatText(0.75f), "0.75");
  EXPECT_EQ(FloatText(1.6f), "1.6");
  EXPECT_EQ(FloatText(-3.0f), "-3");
  EXPECT_EQ(FloatsText({1, 0.5f, -2}), "1|0.5|-2");
  for (float f : {0.1f, 1.0f / 3.0f, 123456.79f, 1e-7f, 3.4e38f, -0.0f}) EXPECT_EQ(ParseFloat(FloatText(f)), f);
}

/// Decimal comma, as in a German or French locale, for both C++ streams and (when installed) C.
class CommaLocale {
public:
  CommaLocale() : previous_(std::locale::global(std::locale(std::locale::classic(), new Comma))) {
    const char* c = std::setlocale(LC_NUMERIC, nullptr);
    // Copied into a string because a later setlocale call may overwrite the text the pointer
    // refers to.
    previousC_ = c ? c : "C";
    // A failed setlocale returns null and changes nothing, so the names are tried until one is
    // installed. With none installed, only the C++ locale has the comma.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE"})
      if (std::setlocale(LC_NUMERIC, name)) break;
  }
  // The C locale is restored last, since making a named C++ locale global also sets the C one.
  ~CommaLocale() {
    std::locale::global(previous_);
    std::setlocale(LC_NUMERIC, previousC_.c_str());
  }

private:
  struct Comma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // Groups of three digits: a stream using this locale would print 1234567 as 1.234.567, which
    // the IntText check would notice.
    std::string do_grouping() const override { return "\3"; }
  };
  std::locale previous_;
  std::string previousC_;
};

TEST(ValueText, ACommaLocaleChangesNothing) {
  CommaLocale comma;
  EXPECT_EQ(FloatText(0.75f), "0.75");
  EXPECT_EQ(FloatText(1234.5f), "1234.5");
  EXPECT_EQ(IntText(1234567), "1234567");
  EXPECT_EQ(ParseFloat("0.75"), 0.75f);
  EXPECT_EQ(ParseFloat("0,75"), 0.75f);
  EXPECT_EQ(ParseInt("1234567"), 1234567);
}

TEST(ValueText, PartsSplitAtEveryBar) {
  EXPECT_EQ(SplitParts("1|2|3").size(), 3u);
  EXPECT_EQ(SplitParts("").size(), 1u);
  EXPECT_EQ(SplitParts("|").size(), 2u);
  EXPECT_EQ(SplitParts("a||b")[1], "");
}

// Only the low byte changes, so the high bytes D8 and DE of a surrogate pair stay and the result
// is still valid UTF-8.
TEST(Crypt, ScramblesEveryCodeUnitsLowByteAndUndoesItself) {
  EXPECT_EQ(SaveSystem::Crypt("1250"), "khoj");  // the "Scrambled" pair of unicode.json
  EXPECT_EQ(SaveSystem::Crypt(""), "");
  // é U+00E9 -> U+00B3; 坦 U+5766 -> U+573C; 🚀 U+1F680 (D83D DE80) -> D867 DEDA = U+29EDA.
  EXPECT_EQ(SaveSystem::Crypt("\xC3\xA9"), "\xC2\xB3");
  EXPECT_EQ(SaveSystem::Crypt("\xE5\x9D\xA6"), "\xE5\x9C\xBC");
  EXPECT_EQ(SaveSystem::Crypt("\xF0\x9F\x9A\x80"), "\xF0\xA9\xBB\x9A");
  for (const char* text : {"Gold", "0.75|1|-2", "Zo\xC3\xAB \xE2\x9C\x93 \xE5\x9D\xA6\xE5\x85\x8B", "go \xF0\x9F\x9A\x80!"}) {
    const std::string once = SaveSystem::Crypt(text);
    EXPECT_NE(once, text);
    EXPECT_TRUE(IsWellFormedUtf8(once));
    EXPECT_EQ(SaveSystem::Crypt(once), text);
  }
}

TEST(Utf8, ReplacementFollowsTheMaximalSubpartRule) {
  EXPECT_EQ(SanitizeUtf8("ok \xE2\x9C\x93"), "ok \xE2\x9C\x93");
  EXPECT_EQ(SanitizeUtf8("\xE2\x9C"), "\xEF\xBF\xBD");                     // cut sequence: one U+FFFD
  EXPECT_EQ(SanitizeUtf8("\xC0\xAF"), "\xEF\xBF\xBD\xEF\xBF\xBD");         // overlong: two
  // After F4 the second byte may be at most 8F, so F4 stands alone and the three bytes left over
  // are replaced one by one: four in all.
  EXPECT_EQ(SanitizeUtf8("\xF4\x90\x80\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");  // > U+10FFFF
  EXPECT_TRUE(IsWellFormedUtf8("\xEF\xBF\xBD"));
  EXPECT_FALSE(IsWellFormedUtf8("\xFF"));
}

} // namespace
} // namespace tf::test
