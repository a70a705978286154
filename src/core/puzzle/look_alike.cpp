#include "puzzle/look_alike.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/parallel.h"

namespace {

// Means of a tile's 4 x 4 blocks, per channel: two tiles whose pixels agree within the
// tolerance have means that do too, so most pairs are told apart from these alone.
constexpr int kBlocks = 4;
using BlockMeans = std::array<int, kBlocks * kBlocks * 3>;

BlockMeans MeansOf(const platform::Image& picture, int tileSize, int tile) {
  BlockMeans sums{};
  const int left = (tile / kBoardRows) * tileSize, top = (tile % kBoardRows) * tileSize;
  for (int y = 0; y < tileSize; ++y) {
    const std::uint8_t* row = &picture.rgba[(std::size_t(top + y) * picture.width + left) * 4];
    const int by = y * kBlocks / tileSize;
    for (int bx = 0; bx < kBlocks; ++bx) {
      int* sum = &sums[std::size_t((by * kBlocks + bx) * 3)];
      for (int x = bx * tileSize / kBlocks; x < (bx + 1) * tileSize / kBlocks; ++x) {
        sum[0] += row[x * 4], sum[1] += row[x * 4 + 1], sum[2] += row[x * 4 + 2];
      }
    }
  }
  for (std::size_t i = 0; i < sums.size(); ++i) {
    const int block = int(i / 3), by = block / kBlocks, bx = block % kBlocks;
    const int w = (bx + 1) * tileSize / kBlocks - bx * tileSize / kBlocks;
    const int h = (by + 1) * tileSize / kBlocks - by * tileSize / kBlocks;
    sums[i] /= std::max(1, w * h);
  }
  return sums;
}

bool MeansAgree(const BlockMeans& a, const BlockMeans& b) {
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::abs(a[i] - b[i]) > kLookAlikeTolerance) return false;
  return true;
}

// Every byte of the two tiles' rows within the tolerance (the alpha bytes of a decoded picture
// are all opaque, so they agree). A loop the compiler turns into wide compares.
bool PixelsAgree(const platform::Image& picture, int tileSize, int a, int b) {
  const int ax = (a / kBoardRows) * tileSize, ay = (a % kBoardRows) * tileSize;
  const int bx = (b / kBoardRows) * tileSize, by = (b % kBoardRows) * tileSize;
  const std::size_t rowBytes = std::size_t(tileSize) * 4;
  for (int y = 0; y < tileSize; ++y) {
    const std::uint8_t* pa = &picture.rgba[(std::size_t(ay + y) * picture.width + ax) * 4];
    const std::uint8_t* pb = &picture.rgba[(std::size_t(by + y) * picture.width + bx) * 4];
    std::uint8_t worst = 0;
    for (std::size_t i = 0; i < rowBytes; ++i) {
      const std::uint8_t d = pa[i] > pb[i] ? std::uint8_t(pa[i] - pb[i]) : std::uint8_t(pb[i] - pa[i]);
      worst = std::max(worst, d);
    }
    if (worst > kLookAlikeTolerance) return false;
  }
  return true;
}

bool SameBytes(const platform::Image& picture, int tileSize, int a, int b) {
  const int ax = (a / kBoardRows) * tileSize, ay = (a % kBoardRows) * tileSize;
  const int bx = (b / kBoardRows) * tileSize, by = (b % kBoardRows) * tileSize;
  for (int y = 0; y < tileSize; ++y) {
    const std::uint8_t* pa = &picture.rgba[(std::size_t(ay + y) * picture.width + ax) * 4];
    const std::uint8_t* pb = &picture.rgba[(std::size_t(by + y) * picture.width + bx) * 4];
    if (std::memcmp(pa, pb, std::size_t(tileSize) * 4) != 0) return false;
  }
  return true;
}

}  // namespace

// Tiles that are the same byte for byte (a flat painted ground, a plain sky) are compared once:
// only the first of each such group is compared with the others', so a picture of one colour
// costs no more than one of many colours. Such tiles have the same block means, which spares
// the byte comparison for all others.
LookAlikeTwins FindLookAlikes(const platform::Image& picture, int tileSize) {
  LookAlikeTwins twins{};
  if (tileSize <= 0 || picture.width != kBoardColumns * tileSize ||
      picture.height != kBoardRows * tileSize ||
      picture.rgba.size() != std::size_t(picture.width) * std::size_t(picture.height) * 4)
    return twins;
  std::vector<BlockMeans> means(kBoardCells);
  platform::ForEachInParallel(kBoardCells, [&](int tile) {
    means[std::size_t(tile)] = MeansOf(picture, tileSize, tile);
  });
  std::array<int, kBoardCells> sameAs{};  // the first tile of the same bytes
  std::vector<int> firsts;
  for (int tile = 0; tile < kBoardCells; ++tile) {
    sameAs[std::size_t(tile)] = tile;
    for (int first : firsts) {
      if (means[std::size_t(first)] == means[std::size_t(tile)] &&
          SameBytes(picture, tileSize, first, tile)) {
        sameAs[std::size_t(tile)] = first;
        break;
      }
    }
    if (sameAs[std::size_t(tile)] == tile) firsts.push_back(tile);
  }
  // Each job fills the later twins of one first tile in its own row.
  LookAlikeTwins firstTwins{};
  platform::ForEachInParallel(int(firsts.size()), [&](int i) {
    const int a = firsts[std::size_t(i)];
    for (std::size_t j = std::size_t(i) + 1; j < firsts.size(); ++j) {
      const int b = firsts[j];
      if (MeansAgree(means[std::size_t(a)], means[std::size_t(b)]) &&
          PixelsAgree(picture, tileSize, a, b))
        firstTwins[std::size_t(a)].set(std::size_t(b));
    }
  });
  for (int a = 0; a < kBoardCells; ++a) {
    const std::size_t fa = std::size_t(sameAs[std::size_t(a)]);
    for (int b = 0; b < kBoardCells; ++b) {
      const std::size_t fb = std::size_t(sameAs[std::size_t(b)]);
      const bool twin = fa == fb ? a != b : firstTwins[std::min(fa, fb)].test(std::max(fa, fb));
      if (twin) twins[std::size_t(a)].set(std::size_t(b));
    }
  }
  return twins;
}

int CountTilesWithATwin(const LookAlikeTwins& twins) {
  return int(std::count_if(twins.begin(), twins.end(),
                           [](const std::bitset<kBoardCells>& row) { return row.any(); }));
}
