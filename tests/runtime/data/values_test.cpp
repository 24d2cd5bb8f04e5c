// Every value type read from a data file: what each accepted form gives, and the message for each
// form that is refused.
#include <cmath>

#include <nlohmann/json.hpp>

#include "data_test_support.h"
#include "runtime/core/assets.h"
#include "runtime/core/print_json.h"

namespace tf::test {
namespace {

// Puts a single field's JSON text into a Probe template, loads the whole library, and checks
// either the value the Probe ends up with or the one problem line. Two tables hold most cases, one
// of accepted forms and one of refused forms, and both go through LoadProbe. The constructor
// writes the colours, curves, records and the bullet template that the rows refer to by name, so
// renaming one of them breaks rows in both tables. References, calls, defaults and enum names have
// tests of their own, because they need more than one value to check.
class ValuesTest : public DataTest {
protected:
  // These files must be free of problems themselves: a line about one of them would be added to
  // the lines of every case. The two records have different types so that a reference to the wrong
  // type can be tried.
  ValuesTest() {
    Write("colors.json", R"({"olive": "#6b8e23", "shade": [0, 0, 0, 0.5]})");
    Write("curves.json", R"({"pulse": [[0, 1], [0.5, 1.2], [1, 1]]})");
    Write("records/wedge.json", R"({"type": "ProbePattern", "fields": {"positions": [[0, 0], [1, 1]], "count": 2}})");
    Write("records/shield.json", R"({"type": "ProbeShieldAttack", "fields": {"id": "Shelter Attack", "radius": 3}})");
    Write("templates/bullet.json", R"({"components": {"Probe": {}}})");
  }

  /// Loads templates/probe.json whose Probe has `fields`; the Probe, and the problem lines.
  Probe* LoadProbe(const std::string& fields, std::vector<std::string>& lines) {
    // The text goes in unquoted and unescaped, so the caller passes a complete JSON object. The
    // child gives paths such as "Child" something to find, and "Chlid" something to be close to.
    Write("templates/probe.json", R"({"components": {"Probe": )" + fields + R"(}, "children": [{"name": "Child"}]})");
    // Reads the folder again on each call, which is why a table can change probe.json from row to
    // row. The library of the call before is dropped here.
    library = LoadLibrary(lines);
    GameObject* root = library->FindTemplate("probe");
    // A refused template is not found, so null here means that the file had a problem.
    return root ? root->GetComponent<Probe>() : nullptr;
  }

  // Kept in the fixture so that tests can go on asking it for templates and refused files after
  // LoadProbe has returned.
  std::unique_ptr<Library> library;
};

// Numbers compared to 1e-4, everything else exactly.
bool JsonNear(const nlohmann::json& a, const nlohmann::json& b) {
  // Comes before the comparison of types because JSON keeps integers and floating-point numbers
  // apart: 2 and 2.0 must count as equal. The tolerance covers rounded expectations, such as
  // 0.501961 for 128/255.
  if (a.is_number() && b.is_number()) return std::fabs(a.get<double>() - b.get<double>()) < 1e-4;
  // Equal sizes keep the index loop below within both arrays.
  if (a.type() != b.type() || a.size() != b.size()) return false;
  if (a.is_array()) {
    for (size_t i = 0; i < a.size(); ++i)
      if (!JsonNear(a[i], b[i])) return false;
    return true;
  }
  // The sizes are already equal, so finding each key of a in b proves that both have the same
  // keys.
  if (a.is_object()) {
    for (auto it = a.begin(); it != a.end(); ++it)
      if (!b.contains(it.key()) || !JsonNear(it.value(), b[it.key()])) return false;
    return true;
  }
  // Strings, booleans and null get here and must match exactly.
  return a == b;
}

// One accepted form: the JSON text given to a Probe field and the JSON that the field prints
// afterwards. Comparing printed text lets one loop cover fields of every type.
struct Accepted {
  const char* field;
  const char* value;    // as written in the file
  const char* printed;  // the field printed after loading
};

// A curve key of two numbers gets its tangents from its neighbours. In "pulse" the slopes are
// 0.2/0.5 = 0.4 and -0.4, so the end keys take those and the middle key takes their mean, 0. Keys
// of four numbers keep the tangents they give. A colour byte is divided by 255, so 6b, which is
// 107, becomes 0.419608. An integer field takes 5.0 because it has no fraction. The numbers in a
// list replace the default list and are not added to it.
const Accepted kAccepted[] = {
    {"count", "5", "5"},
    {"count", "5.0", "5"},
    {"count", "-2147483648", "-2147483648"},
    {"small", "-128", "-128"},
    {"big", "4000000000", "4000000000"},
    {"speed", "2", "2.0"},
    {"speed", "0.25", "0.25"},
    {"rate", "0", "0.0"},  // both ends of a declared range
    {"rate", "50", "50.0"},
    {"offset", "[-100000, 100000]", "[-100000, 100000]"},  // the default range's ends
    {"flag", "true", "true"},
    {"label", R"("Shelter Attack")", R"("Shelter Attack")"},
    {"offset", "[1, -2.5]", "[1, -2.5]"},
    {"point", "[1, 2]", "[1, 2, 7]"},  // [x, y] keeps z
    {"point", "[1, 2, 3]", "[1, 2, 3]"},
    {"turn", "90", "[0, 0, 90]"},
    {"turn", "[0, 0, 45]", "[0, 0, 45]"},
    {"tint", R"("#ff0000")", "[1, 0, 0, 1]"},
    {"tint", R"("#00FF0080")", "[0, 1, 0, 0.501961]"},
    {"tint", "[0.5, 0.25, 0]", "[0.5, 0.25, 0, 1]"},
    {"tint", "[0.5, 0.25, 0, 0.5]", "[0.5, 0.25, 0, 0.5]"},
    {"tint", R"("olive")", "[0.419608, 0.556863, 0.137255, 1]"},
    {"tint", R"("shade")", "[0, 0, 0, 0.5]"},
    {"curve", "[[0, 0], [1, 2]]", "[[0, 0, 2, 2], [1, 2, 2, 2]]"},  // smooth tangents: a straight line
    {"curve", "[[0, 0, 0, 0], [1, 1, 0, 0]]", "[[0, 0, 0, 0], [1, 1, 0, 0]]"},
    {"curve", R"("pulse")", "[[0, 1, 0.4, 0.4], [0.5, 1.2, 0, 0], [1, 1, -0.4, -0.4]]"},
    {"curve", "[]", "[]"},
    {"numbers", "[4, 5, 6]", "[4, 5, 6]"},
    {"numbers", "[]", "[]"},
    {"mode", R"("Chase")", R"("Chase")"},
    {"pattern", R"({"count": 4, "positions": [[0, 1]]})", R"({"count": 4, "positions": [[0, 1]], "target": null})"},
    {"patterns", R"([{"count": 2}, {}])",
     R"([{"count": 2, "positions": [], "target": null}, {"count": 1, "positions": [], "target": null}])"},
    {"sprite", R"("tank_hull")", R"("tank_hull")"},
    {"sprite", "null", "null"},
    {"shared", R"("wedge")", R"("wedge")"},
    {"attack", R"("shield")", R"("shield")"},
    {"attacks", R"(["shield", null])", R"(["shield", null])"},
    {"sharedCurve", R"("pulse")", R"("pulse")"},
    {"object", "null", "null"},
};

TEST_F(ValuesTest, EachAcceptedFormGivesItsValue) {
  for (const Accepted& c : kAccepted) {
    SCOPED_TRACE(std::string(c.field) + ": " + c.value);
    std::vector<std::string> lines;
    // Builds an object with a single key, for example {"count": 5}, so the other fields stay at
    // their defaults.
    Probe* probe = LoadProbe(std::string(R"({")") + c.field + R"(": )" + c.value + "}", lines);
    // Checked before the pointer, because the lines say why a Probe would be missing.
    ASSERT_TRUE(lines.empty()) << Joined(lines);
    ASSERT_NE(probe, nullptr);
    nlohmann::json printed = Probe::StaticType().Print(*probe)[c.field];
    EXPECT_TRUE(JsonNear(printed, nlohmann::json::parse(c.printed))) << printed.dump();
  }
}

// The loader writes only the fields it finds in the file. A list is kept like any other field:
// numbers still holds the 1 and 2 that Probe itself gives it.
TEST_F(ValuesTest, FieldsTheFileDoesNotNameKeepTheirDefaults) {
  std::vector<std::string> lines;
  Probe* probe = LoadProbe(R"({"speed": 4})", lines);
  ASSERT_TRUE(lines.empty()) << Joined(lines);
  EXPECT_EQ(probe->speed, 4);
  EXPECT_EQ(probe->count, 3);
  EXPECT_EQ(probe->label, "probe");
  EXPECT_EQ(probe->numbers, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(probe->point, (Vec3{0, 0, 7}));
  EXPECT_TRUE(probe->enabled());
}

// "enabled" is accepted on a component although it is not among the fields listed for Probe: in
// the message for an unknown field that alphabetical list goes from "curve" straight to "flag".
TEST_F(ValuesTest, EnabledIsTheComponentsOwnFlag) {
  std::vector<std::string> lines;
  Probe* probe = LoadProbe(R"({"enabled": false})", lines);
  ASSERT_TRUE(lines.empty()) << Joined(lines);
  EXPECT_FALSE(probe->enabled());
}

TEST_F(ValuesTest, ReferencesPickTheObjectOrItsComponent) {
  std::vector<std::string> lines;
  // The same kinds of path give different results by the type of the field: "object" takes the
  // object itself, "buddy" its Probe and "mount" its Transform. "." is the root of the file.
  Probe* probe = LoadProbe(R"({"object": "Child", "buddy": ".", "mount": "Child", "objects": [".", {"template": "bullet"}],
                               "pattern": {"target": {"template": "bullet"}}})",
                           lines);
  ASSERT_TRUE(lines.empty()) << Joined(lines);
  GameObject& root = probe->gameObject();
  GameObject* child = &root.transform().GetChild(0)->gameObject();
  GameObject* bullet = library->FindTemplate("bullet");
  EXPECT_EQ(probe->object.Get(), child);
  // The Probe refers to itself, since it sits on the root that "." names.
  EXPECT_EQ(probe->buddy.Get(), probe);
  EXPECT_EQ(probe->mount.Get(), &child->transform());
  ASSERT_EQ(probe->objects.size(), 2u);
  EXPECT_EQ(probe->objects[0].Get(), &root);
  EXPECT_EQ(probe->objects[1].Get(), bullet);
  // References are also resolved inside a nested value, not just in the component's own fields.
  EXPECT_EQ(probe->pattern.target.Get(), bullet);
}

TEST_F(ValuesTest, CallsBindAComponentsOperation) {
  // Both calls target ".", which is the panel and not the object that holds the call. The button
  // therefore pings its parent's Probe.
  Write("templates/panel.json", R"({
    "components": {"Marker": {}, "Probe": {"onClick": {"target": ".", "method": "Add", "argument": 4}}},
    "children": [{"name": "Button", "components": {"Probe": {"onClick": {"target": ".", "component": "Probe", "method": "Ping"}}}}]
  })");
  std::vector<std::string> lines;
  library = LoadLibrary(lines);
  ASSERT_TRUE(lines.empty()) << Joined(lines);
  GameObject* panel = library->FindTemplate("panel");
  Probe* root = panel->GetComponent<Probe>();
  Probe* button = panel->transform().GetChild(0)->gameObject().GetComponent<Probe>();
  EXPECT_EQ(root->onClick.method, "Add");
  EXPECT_EQ(root->onClick.argument, 4);
  // Without "component", the one component that declares the operation: Probe (Marker has no Add).
  root->onClick.Invoke();
  // The total was 0, and the call passed the 4 from the file.
  EXPECT_EQ(root->total, 4);
  button->onClick.Invoke();
  EXPECT_EQ(root->pings, 1);
  // Marker has a Ping too and comes first in the file, so a 0 here shows that "component" decided
  // the choice.
  EXPECT_EQ(panel->GetComponent<Marker>()->pings, 0);
}

// An ambiguous call is an error at load time, so reordering components can never change what a
// button does.
TEST_F(ValuesTest, AnOperationThatSeveralComponentsDeclareMustNameWhichOne) {
  // Marker and Probe both declare Ping: a call without "component" would pick one by their order.
  Write("templates/panel.json", R"({
    "components": {"Marker": {}, "Probe": {"onClick": {"target": ".", "method": "Ping"}}},
    "children": [{"name": "Named", "components": {"Marker": {}, "Probe": {"onClick": {"target": ".", "component": "Probe", "method": "Ping"}}}}]
  })");
  std::vector<std::string> lines;
  library = LoadLibrary(lines);
  // A single line shows that the child's call, which is the same but names its component, was
  // accepted.
  ASSERT_EQ(lines.size(), 1u) << Joined(lines);
  // The path ends at onClick because the key that is at fault is absent and has no path of its
  // own.
  EXPECT_EQ(lines[0], File("templates/panel.json") +
                          ": /components/Probe/onClick: expected a \"component\" naming which one to call: \"Ping\" is an "
                          "operation of \"Marker\", \"Probe\" on \".\"");
}

TEST_F(ValuesTest, EnumNamesAreDeclaredOnce) {
  EXPECT_EQ(EnumName(ProbeMode::Flee), "Flee");
  EXPECT_EQ(EnumFromName<ProbeMode>("Chase"), ProbeMode::Chase);
  // Names match by exact case, and an unknown name gives an empty optional instead of a default
  // value.
  EXPECT_EQ(EnumFromName<ProbeMode>("chase"), std::nullopt);
  EXPECT_EQ(PrintJson(ProbeMode::Chase), "Chase");
}

// One refused form, with the place and the text of its message. Path and message are separate
// because the path can lead deeper than the field, as in curve/1/1.
struct Refused {
  const char* field;
  const char* value;
  const char* path;     // below /components/Probe
  const char* message;  // the whole message, or its start when `prefix`
  // Set for messages whose tail is long or would repeat the list of a neighbouring row.
  bool prefix = false;
};

// A number outside its range is reported at its own position, offset/1, while a value of the wrong
// shape is reported whole, at offset. Plain number fields such as count and speed are bounded by
// their type, but numbers inside vectors, curves, lists and nested values are held to -100000 to
// 100000 unless a range is declared. So 1000000 is refused in pattern/count. A reference also
// checks the type: "wedge" exists, but as a ProbePattern, so "attack" refuses it and lists only
// "shield".
const Refused kRefused[] = {
    {"speed", R"("fast")", "speed", R"(expected a number, got "fast")"},
    {"speed", "1e300", "speed", "expected a number from -3.40282e+38 to 3.40282e+38, got 1e+300"},
    {"rate", "50.5", "rate", "expected a number from 0 to 50, got 50.5"},
    {"rate", "-0.1", "rate", "expected a number from 0 to 50, got -0.1"},
    // Without a declared range, the default holds for every number of a value.
    {"offset", "[1, 1e6]", "offset/1", "expected a number from -100000 to 100000, got 1000000.0"},
    {"point", "[0, 0, -2e5]", "point/2", "expected a number from -100000 to 100000, got -200000.0"},
    {"turn", "1e6", "turn", "expected a number from -100000 to 100000, got 1000000.0"},
    {"turn", "[0, 2e5, 0]", "turn/1", "expected a number from -100000 to 100000, got 200000.0"},
    {"curve", "[[0, 0], [1, 1e9]]", "curve/1/1", "expected a number from -100000 to 100000, got 1000000000.0"},
    {"numbers", "[1, 200000]", "numbers/1", "expected an integer from -100000 to 100000, got 200000"},
    {"pattern", R"({"count": 1000000})", "pattern/count", "expected an integer from -100000 to 100000, got 1000000"},
    {"count", "1.5", "count", "expected an integer, got 1.5"},
    {"count", R"("3")", "count", R"(expected an integer, got "3")"},
    {"small", "300", "small", "expected an integer from -128 to 127, got 300"},
    {"big", "-1", "big", "expected an integer from 0 to 4294967295, got -1"},
    {"flag", "1", "flag", "expected true or false, got 1"},
    {"label", "3", "label", "expected a string, got 3"},
    {"offset", "[1]", "offset", "expected [x, y] (two numbers), got [1]"},
    {"point", "[1, 2, 3, 4]", "point", "expected [x, y] or [x, y, z] (numbers), got [1,2,3,4]"},
    {"point", R"({"x": 1})", "point", R"(expected [x, y] or [x, y, z] (numbers), got {"x":1})"},
    {"turn", R"("left")", "turn", R"(expected degrees about z (a number) or [x, y, z] (degrees about each axis), got "left")"},
    {"tint", R"("#ff00")", "tint", "expected a colour: \"#rrggbb\", \"#rrggbbaa\", [r, g, b] or [r, g, b, a] from 0 to 1, or a colour's name, got \"#ff00\""},
    {"tint", "[2, 0, 0]", "tint", "expected a colour: ", true},
    {"tint", R"("olivee")", "tint", R"(expected the name of a colour, got "olivee"; did you mean "olive"?)"},
    {"curve", "[[1, 0], [0, 1]]", "curve/1", "expected keys in increasing order of time, got time 0 after 1"},
    {"curve", "[[0]]", "curve/0", "expected a key [time, value] or [time, value, inTangent, outTangent], got [0]"},
    {"curve", "{}", "curve", "expected a curve: ", true},
    {"numbers", "3", "numbers", "expected an array, got 3"},
    {"numbers", R"([1, "a"])", "numbers/1", R"(expected an integer, got "a")"},
    {"mode", R"("Chse")", "mode", R"(expected a name of ProbeMode, got "Chse"; did you mean "Chase"?)"},
    {"mode", "1", "mode", "expected a name of ProbeMode, got 1; known: Chase, Flee, Idle"},
    {"pattern", R"({"cnt": 2})", "pattern/cnt", R"(expected a field of ProbePattern, got "cnt"; did you mean "count"?)"},
    {"pattern", "[]", "pattern", "expected an object with fields of ProbePattern, got []"},
    {"patterns", R"([{}, {"positions": [[0]]}])", "patterns/1/positions/0", "expected [x, y] (two numbers), got [0]"},
    {"sprite", R"("tank_hul")", "sprite", R"(expected the name of a FakeSprite, got "tank_hul"; did you mean "tank_hull"?)"},
    {"sprite", "3", "sprite", "expected the name of a FakeSprite or null, got 3"},
    {"shared", R"("wedg")", "shared", R"(expected the name of a ProbePattern, got "wedg"; did you mean "wedge"?)"},
    {"attack", R"("wedge")", "attack", R"(expected the name of a ProbeAttack, got "wedge"; known: shield)"},
    {"object", R"("Chlid")", "object", R"(expected the path of an object in this file, got "Chlid"; did you mean "Child"?)"},
    {"object", "5", "object", R"(expected the path of an object in this file, {"template": NAME} or null, got 5)"},
    {"object", R"({"template": "bulet"})", "object/template", R"(expected the name of a template, got "bulet"; did you mean "bullet"?)"},
    {"object", R"({"template": 1})", "object/template", "expected the name of a template, got 1"},
    {"buddy", R"("Child")", "buddy", R"(expected an object with a Probe component, got "Child", which has none)"},
    {"onClick", R"({"target": ".", "method": "Pong"})", "onClick/method",
     R"(expected an operation of a component of ".", got "Pong"; did you mean "Ping"?)"},
    {"onClick", R"({"target": ".", "method": "Add"})", "onClick", "expected an \"argument\": Probe.Add takes an integer"},
    {"onClick", R"({"target": ".", "method": "Ping", "argument": 2})", "onClick/argument", "expected no argument: Probe.Ping takes none"},
    {"onClick", R"({"target": ".", "component": "Markr", "method": "Ping"})", "onClick/component",
     R"(expected a component of ".", got "Markr"; known: Probe, Transform)"},
    {"onClick", R"({"target": "Nowhere", "method": "Ping"})", "onClick/target", "expected the path of an object in this file, got \"Nowhere\"", true},
    {"onClick", R"({"method": "Ping"})", "onClick", "expected a \"target\": the path of the object whose component is called"},
    {"onClick", R"({"target": ".", "method": "Ping", "arg": 1})", "onClick/arg", R"(expected a key of a call, got "arg"; did you mean "argument"?)"},
    {"sharedCurve", R"("pulze")", "sharedCurve", R"(expected the name of a Curve, got "pulze"; did you mean "pulse"?)"},
    {"enabled", "0", "enabled", "expected true or false, got 0"},
};

// The ASSERT on one line also proves that a bad value has no follow-up problems, such as a second
// complaint about the same field.
TEST_F(ValuesTest, EachRefusedFormIsOneLineNamingFilePathAndExpectation) {
  for (const Refused& c : kRefused) {
    SCOPED_TRACE(std::string(c.field) + ": " + c.value);
    std::vector<std::string> lines;
    // The returned pointer is ignored on purpose, since a refused template gives null.
    LoadProbe(std::string(R"({")") + c.field + R"(": )" + c.value + "}", lines);
    ASSERT_EQ(lines.size(), 1u) << Joined(lines);
    // For the row of "offset" with [1, 1e6] this is the file's path, then ":
    // /components/Probe/offset/1: " and the message.
    std::string start = File("templates/probe.json") + ": /components/Probe/" + c.path + ": " + c.message;
    if (c.prefix) EXPECT_EQ(lines[0].substr(0, start.size()), start);
    else EXPECT_EQ(lines[0], start);
  }
}

// Refused is not the same as unknown. The library gives no object for the name but remembers which
// file it came from, which is what lets a file that refers to it say "which is refused" and point
// there.
TEST_F(ValuesTest, ARefusedTemplateIsLeftOut) {
  std::vector<std::string> lines;
  EXPECT_EQ(LoadProbe(R"({"speed": "fast"})", lines), nullptr);
  EXPECT_EQ(library->RefusedFile("probe"), File("templates/probe.json"));
}

} // namespace
} // namespace tf::test
