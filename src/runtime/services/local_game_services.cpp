/*
 * Keeps the leaderboards in one JSON file that is read again for each report, lookup and screen,
 * so no score is held in memory between calls. ReadBoards checks the whole file before handing it
 * out, which lets the methods below index into it with few checks of their own. Reporting needs a
 * successful sign-in that has already been delivered; reading a best score or opening the screen
 * does not. Answers to sign-ins and reports go back through the context's delivery.
 */
#include "runtime/services/local_game_services.h"

#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "runtime/core/log.h"
#include "runtime/core/regular_file.h"
#include "runtime/services/leaderboard_screen.h"
#include "runtime/services/service_settings.h"

namespace tf {
namespace {

// The leaderboard file, or an empty one. A file that cannot be read is moved aside (logged).
nlohmann::ordered_json ReadBoards(const std::filesystem::path& file) {
  nlohmann::ordered_json empty{{"leaderboards", nlohmann::ordered_json::object()}};
  std::error_code ec;
  // Read like the save and the settings: a FIFO in the file's place must not hang the game.
  RegularFileText read = ReadRegularFile(file, ServiceContext::kMaxFileBytes);
  // A missing file is the normal first run: it gives the empty object without a log line or a
  // rename.
  if (read.failure == RegularFileText::Failure::Missing) return empty;
  try {
    if (!read.ok()) throw std::runtime_error(read.error);
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(read.bytes);
    if (!json.is_object() || !json.contains("leaderboards") || !json["leaderboards"].is_object())
      throw std::runtime_error("no \"leaderboards\" object");
    for (const auto& [id, board] : json["leaderboards"].items()) {
      // value() supplies null for an absent key, so one type test covers both a missing and a
      // mistyped field. A "best" of 12.0 parses as a float and fails too, and one bad board
      // rejects the whole file.
      if (!board.is_object() || !board.value("best", nlohmann::ordered_json()).is_number_integer() ||
          !board.value("reports", nlohmann::ordered_json()).is_array())
        throw std::runtime_error(fmt::format("board '{}' needs \"best\" and \"reports\"", id));
      // The screen lists the reports: each one as written, or the board is damaged.
      for (const auto& report : board["reports"])
        if (!report.is_object() || !report.value("score", nlohmann::ordered_json()).is_number_integer() ||
            !report.value("at", nlohmann::ordered_json()).is_string())
          throw std::runtime_error(fmt::format("board '{}': every report needs \"score\" (a whole number) and \"at\"", id));
    }
    return json;
  } catch (const std::exception& e) {
    std::filesystem::path aside = file;
    aside += ".bad";
    // The error_code form does not throw, which matters inside this handler: the caller still gets
    // an empty set of boards.
    std::filesystem::rename(file, aside, ec);
    Log::Error("{}: $: expected {{\"leaderboards\": {{id: {{\"best\": N, \"reports\": [...]}}}}}} ({}); kept as {} and started anew",
               file.string(), e.what(), aside.string());
    return empty;
  }
}

} // namespace

LocalGameServices::LocalGameServices(ServiceContext context, std::function<LocalDateTime()> now)
    : context_(std::move(context)), now_(std::move(now)) {}

void LocalGameServices::SignIn(std::function<void(bool success)> done) {
  bool success = context_.settings->Bool("leaderboardSignIn");
  // signedIn_ changes when the delivery runs, not here, so a score reported right after a first
  // SignIn call still counts as signed out. It is set before done runs so that done itself can
  // report a score.
  context_.Deliver(0, [this, success, done = std::move(done)] {
    signedIn_ = success;
    if (done) done(success);
  });
}

void LocalGameServices::ReportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool success)> done) {
  bool success = false;
  if (signedIn_) {
    std::filesystem::path file = context_.dataDir / kFileName;
    nlohmann::ordered_json json = ReadBoards(file);
    // Indexing an unknown id inserts null, which the next line turns into a new board. Its best
    // starts at the first score rather than 0, so a first report of -5 gives a best of -5.
    nlohmann::ordered_json& board = json["leaderboards"][leaderboardId];
    if (!board.is_object()) board = {{"best", score}, {"reports", nlohmann::ordered_json::array()}};
    if (score > board["best"].get<int64_t>()) board["best"] = score;
    auto& reports = board["reports"];
    // Appending before trimming keeps the newest: with 20 kept, the 21st report pushes out the one
    // at the front.
    reports.push_back({{"score", score}, {"at", now_().ToString()}});
    while (reports.size() > kReportsKept) reports.erase(reports.begin());
    success = WriteFileReplacing(file, json.dump(2) + "\n");
  }
  context_.Deliver(0, [success, done = std::move(done)] {
    if (done) done(success);
  });
}

std::optional<int64_t> LocalGameServices::Best(const std::string& leaderboardId) const {
  nlohmann::ordered_json json = ReadBoards(context_.dataDir / kFileName);
  auto& boards = json["leaderboards"];
  // Checked first because operator[] would insert null for an unknown id, and get would then
  // throw.
  if (!boards.contains(leaderboardId)) return std::nullopt;
  return boards[leaderboardId]["best"].get<int64_t>();
}

void LocalGameServices::ShowLeaderboard(const std::string& leaderboardId) {
  nlohmann::ordered_json json = ReadBoards(context_.dataDir / kFileName);
  std::vector<LeaderboardScreen::Entry> reports;
  std::optional<int64_t> best;
  if (json["leaderboards"].contains(leaderboardId)) {
    auto& board = json["leaderboards"][leaderboardId];
    best = board["best"].get<int64_t>();
    for (const auto& r : board["reports"])
      reports.push_back({r.value("score", int64_t(0)), r.value("at", std::string())});
  }
  // The id is the services' key; the player reads the board's title.
  LeaderboardScreen::Open(context_.settings->Text("leaderboardTitle"), best, reports);
}

} // namespace tf
