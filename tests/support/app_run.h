#pragma once
// `RunTreadfire`: the executable run inside the test's process — its entry point (`RunApp`) with
// an argument list — and what came of it: the exit code and what it printed. Headers only: the
// test programs that include it link the app (tests/app).
//
//   const AppRun run = RunTreadfire({"--headless", "--frames", "3", "--data-dir", dir});
//   EXPECT_EQ(run.code, 0) << run.err;
//
//   // A flow that reads the store it played into: the test unloads it when done.
//   const AppRun flow = RunTreadfire({"--headless", "--script", tap, ...}, {.quietLog = true, .keepStore = true});
//   EXPECT_EQ(SaveSystem::GetString("Gold"), "200");
//   SaveSystem::Unload();
//
// A run starts as a new process would, with no save store open (the store is process-wide, and
// one left open would make the run read another folder's). What it sets besides (the data and
// assets folders, the log file) stays as the run left it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/app.h"
#include "runtime/core/log.h"
#include "save/save_system.h"

namespace tf::test {

struct AppRunOptions {
  /// The log's lines stay off stderr during the run (the log file still gets them): for long runs
  /// whose lines the test does not read. Only what the app prints itself is captured then.
  bool quietLog = false;
  /// The save store the run opened stays open afterwards, for the test to read; the test unloads
  /// it. Otherwise it is unloaded (and its waiting saves written) when the run returns.
  bool keepStore = false;
};

struct AppRun {
  int code = -1;    // the exit code RunApp returned
  std::string out;  // what the run printed on stdout
  std::string err;  // what it printed on stderr
};

/// Runs `treadfire ARGS...` (the words after the program's name) in this process.
inline AppRun RunTreadfire(std::vector<std::string> args, const AppRunOptions& options = {}) {
  args.insert(args.begin(), "treadfire");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  SaveSystem::Unload();
  if (options.quietLog) Log::SetQuiet(true);
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  AppRun run;
  run.code = RunApp(int(argv.size()), argv.data());
  run.err = ::testing::internal::GetCapturedStderr();
  run.out = ::testing::internal::GetCapturedStdout();
  if (options.quietLog) Log::SetQuiet(false);
  if (!options.keepStore) SaveSystem::Unload();
  return run;
}

} // namespace tf::test
