// Set-file contents for tests: tagged bytes where nothing is decoded, small solid BMP images
// where something is.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/image.h"
#include "puzzle/puzzle_set.h"

namespace set_test {

inline std::vector<std::uint8_t> Blob(const std::string& tag, std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(tag[i % tag.size()]);
  return bytes;
}

// A set whose images are plain tagged bytes: enough for everything but decoding.
inline SetFileContents TaggedSet(const std::string& title) {
  SetFileContents c;
  c.Title = title;
  c.Year = 2021;
  c.Month = 3;
  c.Day = 7;
  for (int i = 0; i < kSetPictureCount; ++i) {
    c.PictureName[i] = "picture" + std::to_string(i);
    c.Thumbnail[i] = Blob("t" + std::to_string(i), 10 + i);
    c.Picture[i] = Blob("P" + std::to_string(i), 100 + 7 * i);
  }
  return c;
}

inline std::vector<std::uint8_t> Encode(const SetFileContents& c) {
  EncodedSetFile file = EncodeSetFile(c);
  EXPECT_TRUE(file.ok) << file.error;
  return file.bytes;
}

inline platform::Image Solid(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  platform::Image image{width, height, {}};
  for (int i = 0; i < width * height; ++i) image.rgba.insert(image.rgba.end(), {r, g, b, 255});
  return image;
}

// A set of real (BMP) images: thumbnail i and picture i are solid colours told apart by i.
inline SetFileContents ImageSet(const std::string& title) {
  SetFileContents c = TaggedSet(title);
  for (int i = 0; i < kSetPictureCount; ++i) {
    c.Thumbnail[i] = platform::EncodeBmp32(Solid(16, 9, 200, std::uint8_t(10 * i), 0));
    c.Picture[i] = platform::EncodeBmp32(Solid(32, 18, 0, std::uint8_t(10 * i), 200));
  }
  return c;
}

}  // namespace set_test
