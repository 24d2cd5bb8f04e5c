#pragma once
// PNG files of pictures (screenshots, test output) through libpng.
#include <filesystem>
#include <optional>
#include <string>

#include "runtime/render/image.h"

namespace tf {

/// Writes `image` as an 8-bit RGBA PNG (colours un-premultiplied). On failure returns false and
/// sets `error` to what went wrong, naming the file.
bool WritePng(const Image& image, const std::filesystem::path& file, std::string* error = nullptr);
/// Reads an 8-bit PNG into premultiplied pixels; empty with `error` set on failure.
std::optional<Image> ReadPng(const std::filesystem::path& file, std::string* error = nullptr);

} // namespace tf
