/*
 * Fetches a set's picture through ReadPictureBytes and decodes it row by row, and brings an image
 * to an exact size by the cheapest route that fits: unchanged, block averaging or a general
 * resize.
 */
#include "puzzle/puzzle_start.h"

#include <utility>

#include "puzzle/board.h"

int WholeShrink(const platform::Image& image, int width, int height) {
  // Rules out a zero divisor before the remainder is taken.
  if (width <= 0 || height <= 0 || image.width % width != 0) return 0;
  const int k = image.width / width;
  // 1600 x 1200 to 800 x 600 gives 2; 1600 x 1100 gives 0, as the height does not match. Equal
  // sizes give 0 too, so ScaleImage handles them first.
  return k >= 2 && image.height == k * height ? k : 0;
}

platform::Image ScaleImage(const platform::Image& image, int width, int height) {
  if (image.width == width && image.height == height) return image;
  if (WholeShrink(image, width, height)) return platform::ShrinkImage(image, width, height);
  return platform::ResizeImage(image, width, height);
}

std::optional<platform::Image> DecodeSetPicture(const PuzzleSet& set, int picture, int width,
                                                int height,
                                                const platform::RowsReady& rowsReady,
                                                std::string* problem,
                                                std::vector<std::uint8_t> reuse) {
  if (picture < 0 || picture >= kSetPictureCount) return std::nullopt;
  std::optional<std::vector<std::uint8_t>> bytes = ReadPictureBytes(set, set.Folder, picture);
  if (!bytes) {
    if (problem) *problem = "its bytes cannot be read from the set file";
    return std::nullopt;
  }
  return platform::DecodeImageAtLeastInRows(*bytes, width, height, rowsReady, problem,
                                            std::move(reuse), platform::ImageDamage::Refused);
}
