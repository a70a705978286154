#include "puzzle/look_alike.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <vector>

#include "platform/parallel.h"

namespace {

// Means of a tile's 4 x 4 blocks, per channel: two tiles whose pixels agree within the
// tolerance have means that do too, so most pairs are told apart from these alone.
constexpr int kBlocks = 4;
using BlockMeans = std::array<int, kBlocks * kBlocks * 3>;
static_assert(std::is_same_v<BlockMeans, decltype(LookAlikeRows::means)::value_type>);

// Pixel row `row` of the picture added into the block sums of the tiles it crosses.
void SumRow(const platform::Image& picture, int tileSize, int row,
            std::vector<BlockMeans>& sums) {
  const int tileRow = row / tileSize, y = row % tileSize;
  const int by = y * kBlocks / tileSize;
  const std::uint8_t* pixels = &picture.rgba[std::size_t(row) * picture.width * 4];
  for (int tx = 0; tx < kBoardColumns; ++tx) {
    BlockMeans& tile = sums[std::size_t(CellIndex(tx, tileRow))];
    const std::uint8_t* line = pixels + std::size_t(tx) * tileSize * 4;
    for (int bx = 0; bx < kBlocks; ++bx) {
      int* sum = &tile[std::size_t((by * kBlocks + bx) * 3)];
      for (int x = bx * tileSize / kBlocks; x < (bx + 1) * tileSize / kBlocks; ++x) {
        sum[0] += line[x * 4], sum[1] += line[x * 4 + 1], sum[2] += line[x * 4 + 2];
      }
    }
  }
}

// A tile's block sums made their means.
void SumsToMeans(BlockMeans& sums, int tileSize) {
  for (std::size_t i = 0; i < sums.size(); ++i) {
    const int block = int(i / 3), by = block / kBlocks, bx = block % kBlocks;
    const int w = (bx + 1) * tileSize / kBlocks - bx * tileSize / kBlocks;
    const int h = (by + 1) * tileSize / kBlocks - by * tileSize / kBlocks;
    sums[i] /= std::max(1, w * h);
  }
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

bool Suits(const platform::Image& picture, int tileSize) {
  return tileSize > 0 && picture.width == kBoardColumns * tileSize &&
         picture.height == kBoardRows * tileSize &&
         picture.rgba.size() == std::size_t(picture.width) * std::size_t(picture.height) * 4;
}

}  // namespace

bool LookAlikeRows::AddPixelRows(const platform::Image& picture, int tileSize, int fromRow,
                                 int toRow) {
  if (!Suits(picture, tileSize) || fromRow != pixelRowsIn || toRow <= fromRow ||
      toRow > picture.height)
    return false;
  for (int row = fromRow; row < toRow; ++row) {
    SumRow(picture, tileSize, row, means);
    if ((row + 1) % tileSize == 0) CompareRow(picture, tileSize, row / tileSize);
  }
  pixelRowsIn = toRow;
  return true;
}

// Tiles that are the same byte for byte (a flat painted ground, a plain sky) are compared once:
// only the first of each such group is compared with the others', so a picture of one colour
// costs no more than one of many colours. Such tiles have the same block means, which spares
// the byte comparison for all others.
void LookAlikeRows::CompareRow(const platform::Image& picture, int tileSize, int y) {
  for (int x = 0; x < kBoardColumns; ++x) SumsToMeans(means[std::size_t(CellIndex(x, y))], tileSize);
  const std::size_t earlier = firsts.size();
  for (int x = 0; x < kBoardColumns; ++x) {
    const int tile = CellIndex(x, y);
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
  // Each job compares one new first with the firsts before it and fills its own row.
  platform::ForEachInParallel(int(firsts.size() - earlier), [&](int i) {
    const std::size_t at = earlier + std::size_t(i);
    const int a = firsts[at];
    for (std::size_t j = 0; j < at; ++j) {
      const int b = firsts[j];
      if (MeansAgree(means[std::size_t(a)], means[std::size_t(b)]) &&
          PixelsAgree(picture, tileSize, a, b))
        firstTwins[std::size_t(a)].set(std::size_t(b));
    }
  });
  for (std::size_t at = earlier; at < firsts.size(); ++at) {
    const std::size_t a = std::size_t(firsts[at]);
    for (std::size_t j = 0; j < at; ++j) {
      const std::size_t b = std::size_t(firsts[j]);
      if (firstTwins[a].test(b)) firstTwins[b].set(a);
    }
  }
  ++rowsIn;
}

LookAlikeTwins LookAlikeRows::Twins() const {
  LookAlikeTwins twins{};
  if (rowsIn != kBoardRows) return twins;
  for (int a = 0; a < kBoardCells; ++a) {
    const std::size_t fa = std::size_t(sameAs[std::size_t(a)]);
    for (int b = 0; b < kBoardCells; ++b) {
      const std::size_t fb = std::size_t(sameAs[std::size_t(b)]);
      if (fa == fb ? a != b : firstTwins[fa].test(fb)) twins[std::size_t(a)].set(std::size_t(b));
    }
  }
  return twins;
}

LookAlikeTwins FindLookAlikes(const platform::Image& picture, int tileSize) {
  LookAlikeRows rows;
  if (!rows.AddPixelRows(picture, tileSize, 0, picture.height)) return LookAlikeTwins{};
  return rows.Twins();
}

int CountTilesWithATwin(const LookAlikeTwins& twins) {
  return int(std::count_if(twins.begin(), twins.end(),
                           [](const std::bitset<kBoardCells>& row) { return row.any(); }));
}
