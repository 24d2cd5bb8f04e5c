// Data files that load but could not be played: each is refused by the data check with one line
// in the usual form, instead of crashing or hanging the game (or the check) later.
#include "data_test_support.h"

#include <string>

namespace tf::test {
namespace {

using HostileDataTest = DataTest;

// Builds the long path of the nesting case. The root object, "components", "Probe" and the
// outermost array are levels 1 to 4, so 60 times "/0" reaches level 64 and the 61st names the
// first value that is too deep.
std::string Repeated(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// Nested(3) gives "[[[]]]". The depth must not be negative: the conversion to size_t would turn it
// into a huge length.
std::string Nested(int depth) { return std::string(size_t(depth), '[') + std::string(size_t(depth), ']'); }

// One case: the files to write, each as a path and its content, and how the report must begin.
// Only the start is compared, so a case can leave out a long value's tail or a detail it does not
// want to fix.
struct Hostile {
  const char* what;
  std::vector<std::pair<std::string, std::string>> files;  // below the assets folder
  std::string line;  // the start of the first line after "<assets>/"
};

// Each case must give exit code 1 and a first line that names the file, the place in it and the
// reason. A case that crashes or hangs the check stops the whole test program, so the cases after
// it do not run.
TEST_F(HostileDataTest, EachIsRefusedWithItsReason) {
  // Ten million bytes, far above the 2000 allowed for a report line below, so a message that
  // quoted the name in full would fail.
  const std::string hugeName(10'000'000, 'x');
  // For the two templates that refer to each other the expected line is just "templates/", because
  // the case leaves open which of the two files is reported first. The expected lines for the huge
  // names stop after a few x's, which leaves the place where the value is cut free to change.
  const std::vector<Hostile> cases = {
      {"a template that refers to itself",
       {{"templates/loop.json", R"({"components": {"Bullet": {"explodEffect": {"template": "loop"}}}})"}},
       R"(templates/loop.json: /components/Bullet/explodEffect/template: expected a template that does not lead back to itself, got "loop": "loop" -> "loop")"},
      {"two templates that refer to each other",
       {{"templates/a.json", R"({"components": {"Bullet": {"explodEffect": {"template": "b"}}}})"},
        {"templates/b.json", R"({"components": {"Bullet": {"explodEffect": {"template": "a"}}}})"}},
       "templates/"},
      {"100,000 nested arrays",
       {{"templates/deep.json", R"({"components": {"Probe": {"numbers": )" + Nested(100'000) + "}}}"}},
       "templates/deep.json: /components/Probe/numbers" + Repeated("/0", 61) + ": expected arrays and objects nested at most 64 deep"},
      {"a background tile of height 0",
       {{"templates/ground.json", R"({"components": {"BackgroundManagement": {"size": [16, 0]}}})"}},
       "templates/ground.json: /components/BackgroundManagement/size/1: expected a number from 1 to 1000, got 0"},
      {"10^8 bullets in a salvo",
       {{"templates/tank.json", R"({"components": {"Player": {"bulletLevels": [{"amount": 100000000}]}}})"}},
       "templates/tank.json: /components/Player/bulletLevels/0/amount: expected an integer from 0 to 100, got 100000000"},
      {"a 10 MB template name",
       {{"templates/named.json", R"({"components": {"Bullet": {"explodEffect": {"template": ")" + hugeName + R"("}}}})"}},
       "templates/named.json: /components/Bullet/explodEffect/template: expected the name of a template, got \"xxxx"},
      {"a 10 MB object name", {{"templates/long.json", R"({"name": ")" + hugeName + R"("})"}},
       "templates/long.json: /name: expected a name of at most 256 bytes, got \"xxxx"},
      {"a number no type can hold",  // found by fuzz_scene_reader: the parser's overflow is not a parse error
       {{"templates/huge.json", R"({"components": {"Probe": {"speed": 1e400}}})"}},
       "templates/huge.json: /components/Probe/speed: expected valid JSON, got a number overflow parsing '1e400'"},
      {"a minimum above its maximum",
       {{"templates/enemy.json", R"({"components": {"Enemy": {"minSpeed": 5, "maxSpeed": 3}}})"}},
       "templates/enemy.json: /components/Enemy: expected minSpeed at most maxSpeed, got minSpeed = 5 and maxSpeed = 3"},
      {"an unknown sorting layer",
       {{"templates/sprite.json", R"({"components": {"Sprite": {"sortingLayer": "Bullet"}}})"}},
       R"(templates/sprite.json: /components/Sprite/sortingLayer: expected the name of a sorting layer: "Background", "Ground", "Default", "Units", "Bullets", "Effects", "Foreground", got "Bullet")"},
  };
  for (const Hostile& c : cases) {
    SCOPED_TRACE(c.what);
    // Empties the folder, or a file left by the case before would be checked again and could
    // supply the first line.
    std::filesystem::remove_all(dir);
    for (const auto& [file, content] : c.files) Write(file, content);
    int code = 0;
    const std::vector<std::string> lines = CheckLines(&code);
    EXPECT_EQ(code, 1);
    // An assertion and not an expectation, because lines[0] below must exist. It leaves the whole
    // test, so the remaining cases are skipped when it fails.
    ASSERT_FALSE(lines.empty());
    // generic_string writes forward slashes on every platform, which is the form the expected
    // lines use.
    const std::string expected = dir.generic_string() + "/" + c.line;
    // substr stops at the end of a shorter line, so a message that is too short simply compares
    // unequal. The failure text is cut to 400 characters to stay readable even if a line holds the
    // huge value.
    EXPECT_EQ(lines[0].substr(0, expected.size()), expected) << lines[0].substr(0, 400);
    // Applies to each reported line, not just the first, since a later one could quote the value
    // as well.
    for (const std::string& line : lines) EXPECT_LT(line.size(), 2000u) << "a line repeats the hostile value";
  }
}

// Numbers that load but that the game cannot run with (it hangs or runs out of memory): each is
// refused at the number, with the field's range and the value.
TEST_F(HostileDataTest, NumbersOutsideTheirFieldsRangesAreRefused) {
  // Unlike Hostile, a case here has a single file and its expected line is compared whole.
  struct Case {
    const char* file;     // below the assets folder
    const char* content;
    const char* line;     // the whole first line after "<assets>/"
  };
  // Tiny heights such as 1e-6 are above zero, so a check against 0 alone would let them through;
  // the lower end of 1 refuses them. A number written with an exponent is read as floating point
  // even where an integer is expected, which is why 1e6 is reported as 1000000.0 while -100 stays
  // -100.
  const Case cases[] = {
      {"templates/ground.json", R"({"components": {"BackgroundManagement": {"size": [16, 1e-6]}}})",
       "templates/ground.json: /components/BackgroundManagement/size/1: expected a number from 1 to 1000, got 1e-06"},
      {"templates/ground.json", R"({"components": {"BackgroundManagement": {"size": [16, 1e-30]}}})",
       "templates/ground.json: /components/BackgroundManagement/size/1: expected a number from 1 to 1000, got 1e-30"},
      {"templates/ground.json", R"({"components": {"BackgroundManagement": {"speed": 3e38}}})",
       "templates/ground.json: /components/BackgroundManagement/speed: expected a number from 0 to 100, got 3e+38"},
      {"records/gems.json", R"({"type": "GemsAnimation", "fields": {"count": 1e6}})",
       "records/gems.json: /fields/count: expected an integer from 0 to 50, got 1000000.0"},
      {"templates/rain.json", R"({"children": [{"name": "Streaks", "components": {"Particles": {"rateOverTime": 1e7}}}]})",
       "templates/rain.json: /children/0/components/Particles/rateOverTime: expected a number from 0 to 2000, got 10000000.0"},
      {"templates/rain.json", R"({"children": [{"name": "Streaks", "components": {"Particles": {"maxParticles": 1e8}}}]})",
       "templates/rain.json: /children/0/components/Particles/maxParticles: expected an integer from 0 to 5000, got 100000000.0"},
      {"templates/tank.json", R"({"components": {"HealthHandler": {"maxHealth": -100}}})",
       "templates/tank.json: /components/HealthHandler/maxHealth: expected an integer from 1 to 1000000, got -100"},
      {"templates/enemy.json", R"({"components": {"Enemy": {"maxSpeed": 1e30}}})",
       "templates/enemy.json: /components/Enemy/maxSpeed: expected a number from 0 to 100, got 1e+30"},
      {"templates/enemy.json", R"({"components": {"Enemy": {"minSpeed": -1e30}}})",
       "templates/enemy.json: /components/Enemy/minSpeed: expected a number from 0 to 100, got -1e+30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    std::filesystem::remove_all(dir);
    Write(c.file, c.content);
    int code = 0;
    const std::vector<std::string> lines = CheckLines(&code);
    EXPECT_EQ(code, 1);
    ASSERT_FALSE(lines.empty());
    // The whole line has to match, including both ends of the range and the way the number is
    // printed. Changing a field's range or the wording of the message means changing the cases
    // above too.
    EXPECT_EQ(lines[0], dir.generic_string() + "/" + c.line);
  }
}

// The counterpart of the refusals: values on the very ends of a range, such as an amount of 0 and
// 100 or a size of 1 and 1000, are accepted. The files lie in the folder together and are checked
// in one go, so each needs its own name.
TEST_F(HostileDataTest, ValuesInsideTheirRangesLoad) {
  Write("templates/ground.json", R"({"components": {"BackgroundManagement": {"size": [16, 32]}}})");
  Write("templates/tank.json", R"({"components": {"Player": {"bulletLevels": [{"amount": 0}, {"amount": 100}]}}})");
  Write("templates/sprite.json", R"({"components": {"Sprite": {"sortingLayer": "Bullets"}}})");
  Write("records/gems.json", R"({"type": "GemsAnimation", "fields": {"count": 50}})");
  Write("templates/ground2.json", R"({"components": {"BackgroundManagement": {"size": [1, 1000], "speed": 0}}})");
  // Ordinary nesting of arrays and child objects has to pass, so the depth limit does not get in
  // the way of normal templates.
  Write("templates/deep.json", R"({"components": {"Probe": {"numbers": [1, 2]}}, "children": [{"name": "A", "children": [{"name": "B"}]}]})");
  int code = 0;
  const std::vector<std::string> lines = CheckLines(&code);
  // On failure the joined lines show which of the files was refused and why.
  EXPECT_EQ(code, 0) << Joined(lines);
}

} // namespace
} // namespace tf::test
