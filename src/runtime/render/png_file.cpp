/*
 * Converts between premultiplied ARGB pixels in memory and straight RGBA bytes in PNG files, using
 * libpng's simplified API. Writing divides colour by alpha and reading multiplies it back, each
 * through a temporary byte buffer. Failures go through one helper that tolerates a null error
 * pointer.
 */
#include "runtime/render/png_file.h"

#include <cstdio>
#include <memory>
#include <vector>

#include <fmt/format.h>
#include <png.h>

namespace tf {
namespace {
struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}
} // namespace

bool WritePng(const Image& image, const std::filesystem::path& file, std::string* error) {
  // Checked before the file is opened, because "wb" would truncate an existing file.
  if (image.width <= 0 || image.height <= 0) {
    SetError(error, fmt::format("cannot write {}: the picture is empty", file.string()));
    return false;
  }
  std::unique_ptr<FILE, FileCloser> out(std::fopen(file.string().c_str(), "wb"));
  if (!out) {
    SetError(error, fmt::format("cannot create {}", file.string()));
    return false;
  }
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = png_uint_32(image.width);
  png.height = png_uint_32(image.height);
  png.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> rgba(size_t(image.width) * size_t(image.height) * 4);
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    uint32_t p = image.pixels[i];
    uint32_t a = p >> 24;
    // Undoes the premultiply, rounding to nearest: c = 64 at a = 128 gives (16320 + 64) / 128 =
    // 128. Zero alpha would divide by zero, so it gives 0; the cap covers a channel larger than
    // its alpha.
    auto un = [a](uint32_t c) { return uint8_t(a == 0 ? 0 : std::min<uint32_t>(255, (c * 255 + a / 2) / a)); };
    rgba[i * 4 + 0] = un((p >> 16) & 255);
    rgba[i * 4 + 1] = un((p >> 8) & 255);
    rgba[i * 4 + 2] = un(p & 255);
    rgba[i * 4 + 3] = uint8_t(a);
  }
  if (!png_image_write_to_stdio(&png, out.get(), 0, rgba.data(), 0, nullptr)) {
    SetError(error, fmt::format("cannot write {}: {}", file.string(), png.message));
    return false;
  }
  // Buffered bytes may only reach the disk here, and the deleter ignores what fclose returns.
  if (std::fflush(out.get()) != 0) {
    SetError(error, fmt::format("cannot write {}: disk full or not writable", file.string()));
    return false;
  }
  return true;
}

std::optional<Image> ReadPng(const std::filesystem::path& file, std::string* error) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, file.string().c_str())) {
    SetError(error, fmt::format("cannot read {}: {}", file.string(), png.message));
    return std::nullopt;
  }
  // Set after the header is read, which fills in the file's own format; the buffer size below
  // depends on it.
  png.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, rgba.data(), 0, nullptr)) {
    SetError(error, fmt::format("cannot read {}: {}", file.string(), png.message));
    png_image_free(&png);
    return std::nullopt;
  }
  Image image(int(png.width), int(png.height));
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    uint32_t a = rgba[i * 4 + 3];
    // Rounded to nearest: c = 128 at a = 128 gives 16511 / 255 = 64.
    auto pre = [a](uint32_t c) { return (c * a + 127) / 255; };
    image.pixels[i] = a << 24 | pre(rgba[i * 4]) << 16 | pre(rgba[i * 4 + 1]) << 8 | pre(rgba[i * 4 + 2]);
  }
  return image;
}

} // namespace tf
