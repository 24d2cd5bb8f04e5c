#pragma once
// Where this build's checkout and programs are, for the tests, benchmarks and fuzz targets.
//
// The paths live in one source file that CMake writes into the build folder (build_paths.cpp.in),
// not in a define on every compile line: a clone in another folder then differs from the last one
// only in that file, and the compiler cache still serves every other object.
#include <filesystem>

namespace tf::test {

/// The checkout the build was configured from (assets/, tests/, bench/ are under it).
std::filesystem::path SourceDir();

/// The .NET save-file program the build compiled with Mono's mcs, and the Mono runtime that runs
/// it; both empty when Mono was not found at configure time.
std::filesystem::path DotNetToolPath();
std::filesystem::path MonoPath();

/// The game's executable of this build (build/treadfire).
std::filesystem::path GameExecutable();

} // namespace tf::test
