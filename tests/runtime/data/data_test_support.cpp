#include "data_test_support.h"

#include <fstream>
#include <sstream>

#include "runtime/core/assets.h"
#include "runtime/core/paths.h"
#include "runtime/data/data_check.h"
#include "runtime/data/library.h"

namespace tf::test {

TF_REGISTER_COMPONENT(Probe)
TF_REGISTER_COMPONENT(Marker)
TF_REGISTER_COMPONENT(AbstractProbe)
TF_REGISTER_RECORD(ProbePattern)
TF_REGISTER_RECORD(ProbeAttack)
TF_REGISTER_RECORD(ProbeShieldAttack, ProbeAttack)

namespace {
// The path goes unused; the parameter is there because RunDataCheck takes this function as its
// callback. The constructor calls it too, so both ways of loading know the same two sprite names.
void RegisterStandIns(const std::filesystem::path&) {
  Assets::Add<FakeSprite>("tank_hull", std::make_shared<FakeSprite>(FakeSprite{"olive hull"}));
  Assets::Add<FakeSprite>("enemy_grey", std::make_shared<FakeSprite>(FakeSprite{"grey hull"}));
}
} // namespace

DataTest::DataTest() {
  Paths::SetAssetsDir(dir);
  Assets::Clear();
  RegisterStandIns(dir);
}

DataTest::~DataTest() {
  Paths::SetAssetsDir("assets");
  Assets::Clear();
}

void DataTest::Write(const std::string& relative, const std::string& text) {
  std::filesystem::path path = dir / relative;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

std::string DataTest::File(const std::string& relative) const { return (dir / relative).generic_string(); }

std::vector<std::string> DataTest::LoadLibraryLines() {
  std::vector<std::string> lines;
  LoadLibrary(lines, false);
  return lines;
}

std::unique_ptr<Library> DataTest::LoadLibrary(std::vector<std::string>& lines, bool publish) {
  DataProblems problems;
  auto library = Library::Load(dir, problems);
  for (const DataProblem& p : problems) lines.push_back(p.Line());
  if (publish) library->Publish();
  return library;
}

// Drops the summary by its "data check:" prefix, so a folder without problems gives an empty
// vector. `exitCode` may be null.
std::vector<std::string> DataTest::CheckLines(int* exitCode) {
  std::ostringstream out;
  int code = RunDataCheck(dir, out, RegisterStandIns);
  if (exitCode) *exitCode = code;
  std::vector<std::string> lines;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);)
    if (line.rfind("data check:", 0) != 0) lines.push_back(line);
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

} // namespace tf::test
