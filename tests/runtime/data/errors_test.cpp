// Files that are refused: one line per problem, `FILE: JSON-PATH: what was expected`, every problem
// of a file collected, nothing ignored, no crash.
#include "data_test_support.h"
#include <sstream>

#include "runtime/core/scene_table.h"

namespace tf::test {
namespace {

using ErrorsTest = DataTest;

// Writes small data files into a temporary assets folder, runs the checker over it through
// CheckLines, and compares the lines and the exit code it gives back. Most kinds of problem are
// rows of one table, each row run against a freshly emptied folder. The remaining tests need
// several problems or several files at once: the order of lines, refusal that spreads through
// references, names used twice, a folder without problems, a folder that is not there, and
// malformed shapes. Lines are compared as whole strings, so a change in a message's wording must
// be made here too.
struct BadFile {
  const char* file;     // below the assets folder
  // Written to the file as it stands, so a row can hold text that is not JSON, or nothing at all.
  const char* content;
  const char* line;     // the expected line after "<assets>/"; its start when `prefix`
  // Rows with three initializers leave this false and are compared in full. It is set where the
  // end of the line is not fixed here, such as the parser's own explanation of a syntax error.
  bool prefix = false;
};

// Each row must cause exactly one problem, since the test asserts a single line. Array positions
// in a path count from 0, and a key is shown as the file spells it: "Probe#2" stays in the path
// although its fields are looked up on Probe. A near miss gets a "did you mean", otherwise the
// known names are listed: "enemy_heavy" resembles nothing, so the answer is "known: a", the file's
// own template. For the bare word fast the f is column 36, and the parser gives up at the s,
// column 38, where "false" would need an l.
const BadFile kBadFiles[] = {
    // The example of the issue, with a probe in place of the enemy.
    {"templates/enemy_light.json", R"({"components": {"Probe": {"speed": "fast"}}})",
     R"(templates/enemy_light.json: /components/Probe/speed: expected a number, got "fast")"},
    {"templates/a.json", R"({"components": {"Probee": {}}})",
     R"(templates/a.json: /components/Probee: expected a component type, got "Probee"; did you mean "Probe"?)"},
    {"templates/a.json", R"({"components": {"Probe": {"sped": 1}}})",
     R"(templates/a.json: /components/Probe/sped: expected a field of Probe, got "sped"; did you mean "speed"?)"},
    {"templates/a.json", R"({"components": {"Probe": {"object": "Turret"}}, "children": [{"name": "Turrett"}]})",
     R"(templates/a.json: /components/Probe/object: expected the path of an object in this file, got "Turret"; did you mean "Turrett"?)"},
    {"templates/a.json", R"({"components": {"Probe": {"object": {"template": "enemy_heavy"}}}})",
     R"(templates/a.json: /components/Probe/object/template: expected the name of a template, got "enemy_heavy"; known: a)"},
    {"templates/a.json", R"({"components": {"Probe": {"sprite": "missing"}}})",
     R"(templates/a.json: /components/Probe/sprite: expected the name of a FakeSprite, got "missing"; known: enemy_grey, tank_hull)"},
    {"templates/a.json", "{\"components\": {\"Probe\": {\"speed\": fast}}}",
     "templates/a.json: /components/Probe/speed: expected valid JSON, got a parse error at line 1, column 38: syntax error", true},
    {"templates/a.json", "{\"components\": {\"Probe\": {\"speed\": 1,}}}",
     "templates/a.json: /components/Probe/speed: expected valid JSON, got a parse error", true},
    {"templates/a.json", "", "templates/a.json: /: expected valid JSON, got a parse error at line 1, column 1", true},
    {"templates/a.json", R"({"components": {"Probe": {"speed": 1, "speed": 2}}})",
     R"(templates/a.json: /components/Probe/speed: expected each key once in an object, got "speed" again)"},
    {"templates/a.json", R"({"compnents": {}})",
     R"(templates/a.json: /compnents: expected a key of an object, got "compnents"; did you mean "components"?)"},
    {"templates/a.json", "[]", R"(templates/a.json: /: expected an object {"name": …, "components": {…}, "children": […]}, got [])"},
    {"templates/a.json", R"({"components": {"Transform": {}}})",
     R"(templates/a.json: /components/Transform: expected a component other than Transform (an object's "position", "rotation" and "scale" set it))"},
    {"templates/a.json", R"({"components": {"AbstractProbe": {}}})",
     R"(templates/a.json: /components/AbstractProbe: expected a component type that can be created, got the abstract type "AbstractProbe")"},
    {"templates/a.json", R"({"components": {"Probe": 3}})", "templates/a.json: /components/Probe: expected an object with fields of Probe, got 3"},
    {"templates/a.json", R"({"components": []})", "templates/a.json: /components: expected an object of components {\"Type\": {fields}, …}, got []"},
    {"templates/a.json", R"({"children": {}})", "templates/a.json: /children: expected an array of objects, got {}"},
    {"templates/a.json", R"({"children": [{"name": "a/b"}]})",
     R"(templates/a.json: /children/0/name: expected a name without "/" (paths use it), got "a/b")"},
    {"templates/a.json", R"({"children": [{"tag": 5}]})", "templates/a.json: /children/0/tag: expected a string, got 5"},
    {"templates/a.json", R"({"position": [1, "x"]})", R"(templates/a.json: /position: expected [x, y] or [x, y, z] (numbers), got [1,"x"])"},
    {"templates/a.json", R"({"components": {"Probe": {"object": "A"}}, "children": [{"name": "A"}, {"name": "A"}]})",
     R"(templates/a.json: /components/Probe/object: expected a path that names one object, got "A", which names 2 objects; give them different names)"},
    {"templates/a.json", R"({"components": {"Probe": {}, "Probe#2": {"sped": 1}}})",
     R"(templates/a.json: /components/Probe#2/sped: expected a field of Probe, got "sped"; did you mean "speed"?)"},
    {"templates/readme.txt", "notes", "templates/readme.txt: /: expected a data file named *.json, got a file of another kind"},
    {"records/r.json", R"({"type": "Nope"})",
     // Every record type of the program is listed, the game's too: only the start is fixed.
     R"(records/r.json: /type: expected a record type registered with TF_REGISTER_RECORD, got "Nope"; known: )", true},
    {"records/r.json", R"({"fields": {}})", R"(records/r.json: /: expected a "type": the name of the record's type)"},
    {"records/r.json", R"({"type": "ProbePattern", "feilds": {}})",
     R"(records/r.json: /feilds: expected a key of a record file, got "feilds"; did you mean "fields"?)"},
    {"records/r.json", R"({"type": "ProbePattern", "fields": {"cout": 1}})",
     R"(records/r.json: /fields/cout: expected a field of ProbePattern, got "cout"; did you mean "count"?)"},
    {"records/r.json", R"({"type": "ProbePattern", "fields": {"target": "Turret"}})",
     R"(records/r.json: /fields/target: expected {"template": NAME} or null (this file has no objects to refer to by path), got "Turret")"},
    {"colors.json", R"({"olive": "#zz0000"})", "colors.json: /olive: expected a colour: ", true},
    {"curves.json", R"({"pulse": [[0, 1], [0, 2]]})", "curves.json: /pulse/1: expected keys in increasing order of time, got time 0 after 0"},
    {"scenes/Preload.json", R"({"objects": [{"components": {"Probe": {"speed": "x"}}}]})",
     R"(scenes/Preload.json: /objects/0/components/Probe/speed: expected a number, got "x")"},
    {"scenes/Preload.json", R"({"objects": {}})", "scenes/Preload.json: /objects: expected an array of objects, got {}"},
    {"scenes/Preload.json", R"({"objetcs": []})", R"(scenes/Preload.json: /objetcs: expected a key of a scene file, got "objetcs"; did you mean "objects"?)"},
    {"scenes/Preload.json", R"({"objects": [{"components": {"Probe": {"object": "Canvas/Play"}}}, {"name": "Canvas"}]})",
     R"(scenes/Preload.json: /objects/0/components/Probe/object: expected the path of an object in this file, got "Canvas/Play"; "Canvas" has no child "Play" (it has none))"},
    {"scenes/Main Manu.json", R"({"objects": []})",
     R"(scenes/Main Manu.json: /: expected the file of a scene in the scene table, got "Main Manu"; did you mean "Main Menu"?)"},
};

// One test walks the whole table. The ASSERT on the line count leaves the test at the first row
// that fails it, so the rows after that one are not run.
TEST_F(ErrorsTest, EachKindOfProblemIsOneLine) {
  for (const BadFile& c : kBadFiles) {
    // Names the row in a failure message, because every row fails at the same source line.
    SCOPED_TRACE(std::string(c.file) + ": " + c.content);
    std::filesystem::remove_all(dir);
    Write(c.file, c.content);
    // Starts at the value for success, so a CheckLines that left it untouched would fail the test.
    int code = 0;
    std::vector<std::string> lines = CheckLines(&code);
    EXPECT_EQ(code, 1);
    // Must stop the test rather than just record a failure, because lines[0] is read below.
    ASSERT_EQ(lines.size(), 1u) << Joined(lines);
    // The generic form has forward slashes on each platform, as the expected lines do.
    std::string expected = dir.generic_string() + "/" + c.line;
    // A line shorter than the expected start is no problem for substr: it returns what there is,
    // and the comparison fails. The if and else need no braces because the gtest macros guard
    // against a dangling else.
    if (c.prefix) EXPECT_EQ(lines[0].substr(0, expected.size()), expected);
    else EXPECT_EQ(lines[0], expected);
  }
}

// Problems of one file do not hide each other: a wrong tag, an unknown component, three bad fields
// and a bad field in a child give six lines in one run.
TEST_F(ErrorsTest, EveryProblemOfAFileIsReportedInFileOrder) {
  // "Prob" is placed after "Probe" on purpose for the order below, and "colour" resembles no field
  // closely enough for a suggestion.
  Write("templates/a.json", R"({
    "tag": 1,
    "components": {"Probe": {"speed": "fast", "count": 1.5, "colour": "#ff0000"}, "Prob": {}},
    "children": [{"name": "Child", "components": {"Probe": {"flag": "yes"}}}]
  })");
  std::vector<std::string> lines = CheckLines();
  std::string file = File("templates/a.json");
  // The object's own keys come first, then unknown component types, then the fields of the known
  // components, then the children. That is why /components/Prob precedes /components/Probe/speed
  // although the file has it later. For "colour" the first 12 field names are listed in
  // alphabetical order, followed by the total, so adding a field to Probe changes the 26 here, and
  // perhaps the names.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       file + ": /tag: expected a string, got 1",
                       file + ": /components/Prob: expected a component type, got \"Prob\"; did you mean \"Probe\"?",
                       file + ": /components/Probe/speed: expected a number, got \"fast\"",
                       file + ": /components/Probe/count: expected an integer, got 1.5",
                       file + ": /components/Probe/colour: expected a field of Probe, got \"colour\"; known: attack, attacks, big, buddy, "
                              "count, curve, flag, label, mode, mount, numbers, object, … (26 in all)",
                       file + ": /children/0/components/Probe/flag: expected true or false, got \"yes\"",
                   }))
      << Joined(lines);
}

// Only bullet.json has a mistake of its own. Its refusal travels through tank to burst and
// Preload, and from burst on to turret, so it crosses from templates to records and back. Reading
// all records before all templates, or the reverse, would not be enough to find each of the five.
TEST_F(ErrorsTest, AFileThatRefersToARefusedOneIsRefusedToo) {
  Write("templates/bullet.json", R"({"components": {"Probe": {"speed": "fast"}}})");
  Write("templates/tank.json", R"({"components": {"Probe": {"object": {"template": "bullet"}}}})");
  // A record's field refers to a template here, and turret.json below refers to this record, which
  // closes the path between the two kinds.
  Write("records/burst.json", R"({"type": "ProbePattern", "fields": {"target": {"template": "tank"}}})");
  Write("templates/turret.json", R"({"components": {"Probe": {"shared": "burst"}}})");
  Write("scenes/Preload.json", R"({"objects": [{"components": {"Probe": {"object": {"template": "tank"}}}}]})");
  std::vector<std::string> lines = CheckLines();
  // Lines are ordered by folder (records, templates, scenes) and by name within templates, not by
  // which refusal caused which: burst comes first although it falls because of tank. Each line
  // points to the file it refers to directly, so Preload sends the reader to tank.json, and
  // tank.json to bullet.json.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       File("records/burst.json") + ": /fields/target/template: expected a template without problems, got \"tank\", "
                                                    "which is refused (see the problems of " + File("templates/tank.json") + ")",
                       File("templates/bullet.json") + ": /components/Probe/speed: expected a number, got \"fast\"",
                       File("templates/tank.json") + ": /components/Probe/object/template: expected a template without problems, got "
                                                     "\"bullet\", which is refused (see the problems of " + File("templates/bullet.json") + ")",
                       File("templates/turret.json") + ": /components/Probe/shared: expected a record without problems, got \"burst\", "
                                                       "which is refused (see the problems of " + File("records/burst.json") + ")",
                       File("scenes/Preload.json") + ": /objects/0/components/Probe/object/template: expected a template without problems, "
                                                     "got \"tank\", which is refused (see the problems of " + File("templates/tank.json") + ")",
                   }))
      << Joined(lines);
}

// A template's name is its file name without folder or extension, so a file in a subfolder can
// collide with one above it.
TEST_F(ErrorsTest, NamesAreUniqueWithinAFolder) {
  // An empty object is a valid template, which leaves the repeated name as the only possible
  // problem.
  Write("templates/a.json", "{}");
  Write("templates/more/a.json", "{}");
  std::vector<std::string> lines = CheckLines();
  ASSERT_EQ(lines.size(), 1u) << Joined(lines);
  // The file met second gets the line, and the line names the first, so the reader has both paths.
  EXPECT_EQ(lines[0], File("templates/more/a.json") + ": /: expected a template name used once, got \"a\" again (also " +
                          File("templates/a.json") + ")");
}

// The files lean on each other: the scene uses the tank template, which uses a colour, a record
// and a sprite by name. If any of these lookups failed, lines would not be empty.
TEST_F(ErrorsTest, ACleanFolderPasses) {
  Write("colors.json", R"({"olive": "#6b8e23"})");
  Write("records/wedge.json", R"({"type": "ProbePattern", "fields": {"count": 2}})");
  Write("templates/tank.json", R"({"components": {"Probe": {"tint": "olive", "shared": "wedge", "sprite": "tank_hull"}}})");
  Write("scenes/Preload.json", R"({"objects": [{"name": "Spawner", "components": {"Probe": {"object": {"template": "tank"}}}}]})");
  // Neither 0 nor 1, so the 0 expected below must have been set by CheckLines.
  int code = -1;
  std::ostringstream out;
  std::vector<std::string> lines = CheckLines(&code);
  EXPECT_TRUE(lines.empty()) << Joined(lines);
  EXPECT_EQ(code, 0);
}

// A folder that does not exist must not pass as a folder without problems.
TEST_F(ErrorsTest, AMissingFolderIsAProblem) {
  std::filesystem::remove_all(dir);
  int code = 0;
  std::vector<std::string> lines = CheckLines(&code);
  EXPECT_EQ(code, 1);
  ASSERT_EQ(lines.size(), 1u);
  // There is no file to name, so the folder's own path takes its place and the JSON path is the
  // root.
  EXPECT_EQ(lines[0], dir.generic_string() + ": /: expected a folder of data files (scenes/, templates/, …), got none there");
}

// The values here have the wrong kind at places where the reader would go on into them: null for a
// name, an array for a call, a number in a list of objects. The exact messages are left open.
TEST_F(ErrorsTest, OddShapesAreRefusedWithoutCrashing) {
  // Some shapes do not parse at all, through a bracket closed in the wrong order or through bytes
  // that are not valid UTF-8. In a C++ literal a hex escape runs on while hex digits follow, so
  // the character after one must not be such a digit.
  const char* shapes[] = {
      "null", "\"x\"", "1", "{\"name\": null}", "{\"children\": [1, null, [], {\"children\": [{}]}]}",
      "{\"components\": {\"Probe\": {\"patterns\": [1, {\"positions\": \"x\"}], \"objects\": [{}, {\"template\": []}]}}}",
      "{\"components\": {\"Probe\": {\"onClick\": [], \"curve\": [[0, 1, 2]], \"attacks\": {}}}}",
      "{\"components\": {\"Probe\": {\"onClick\": {\"target\": 1, \"method\": 2, \"argument\": \"x\", \"component\": 3}}}}",
      "{\"components\": {\"#\": {}, \"\": {}}}", "{\"a\": {\"b\": {\"c\": [1, 2, {\"d\": [}]}}}", "\xff\xfe{}",
      "{\"components\": {\"Probe\": {\"label\": \"\xe2\x82\"}}}",
  };
  for (const char* shape : shapes) {
    SCOPED_TRACE(shape);
    std::filesystem::remove_all(dir);
    Write("templates/odd.json", shape);
    // The same shape becomes an object of a scene, so it is read both as the root of a file and as
    // an element of an array.
    Write("scenes/Preload.json", std::string("{\"objects\": [") + shape + "]}");
    int code = 0;
    std::vector<std::string> lines = CheckLines(&code);
    EXPECT_EQ(code, 1);
    // Needed beside the loop below, which would pass without checking anything if there were no
    // lines.
    EXPECT_FALSE(lines.empty());
    // However odd the input, each line keeps the form that names what was expected.
    for (const std::string& line : lines) EXPECT_NE(line.find(": expected "), std::string::npos) << line;
  }
}

} // namespace
} // namespace tf::test
