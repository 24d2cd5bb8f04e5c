// --bot-skill and --no-repairs: checked when parsed, with what was expected.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/command_line.h"

namespace tf::test {
namespace {

using ::testing::HasSubstr;

// Checks how the parser treats --bot-skill and --no-repairs: each row goes through
// ParseCommandLine and must either yield options or be refused with an error containing the given
// text. A separate test pins the defaults when only --bot is given.
struct BotSkillCase {
  std::vector<std::string> args;
  const char* error;  // null: accepted
};

class BotSkillFlag : public ::testing::TestWithParam<BotSkillCase> {};

TEST_P(BotSkillFlag, IsCheckedWhenParsed) {
  const BotSkillCase& c = GetParam();
  const ParseResult r = ParseCommandLine(c.args);
  if (!c.error) {
    ASSERT_TRUE(r.options) << r.error;
  } else {
    EXPECT_FALSE(r.options);
    EXPECT_THAT(r.error, HasSubstr(c.error));
  }
}

// The skill name and the flags it depends on are checked separately: "quick" is a valid skill, yet
// fails without --bot. With --replay the message changes too: without --bot that is still the
// complaint, and once --bot is added the refusal is a "takes no" one.
INSTANTIATE_TEST_SUITE_P(
    Cases, BotSkillFlag,
    ::testing::Values(BotSkillCase{{"--bot", "--bot-skill", "casual"}, nullptr},
                      BotSkillCase{{"--campaign", "--bot", "--bot-skill", "passive", "--no-repairs"}, nullptr},
                      BotSkillCase{{"--bot", "--bot-skill", "pro"}, "--bot-skill expects one of expert, quick, casual, passive, got 'pro'"},
                      BotSkillCase{{"--bot-skill", "quick"}, "--bot-skill needs --bot"},
                      BotSkillCase{{"--bot", "--no-repairs"}, "--no-repairs needs --campaign"},
                      BotSkillCase{{"--replay", "r.replay", "--bot-skill", "quick"}, "--bot-skill needs --bot"},
                      BotSkillCase{{"--replay", "r.replay", "--bot", "--bot-skill", "quick"}, "takes no"}));

TEST(BotSkillFlag, DefaultsToTheExpertWithRepairs) {
  const ParseResult r = ParseCommandLine({"--bot"});
  ASSERT_TRUE(r.options);
  EXPECT_EQ(r.options->botSkill, "expert");
  EXPECT_FALSE(r.options->noRepairs);
}

} // namespace
} // namespace tf::test
