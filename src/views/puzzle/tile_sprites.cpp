#include "puzzle/tile_sprites.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "platform/screen.h"
#include "puzzle/look_alike.h"
#include "puzzle/puzzle_set.h"
#include "puzzle/puzzle_start.h"

namespace {

// Opaque, as it is always shown: its texture is made and displayed at the least cost.
platform::SpriteHandle FramedSprite(int width, int height, int frame) {
  return platform::SpriteCreateOpaque(width + frame, height + frame, {255, 255, 255});
}

// The preview of a picture k times its size, its rows shrunk as the picture's come in while
// the rest is still being decoded. Not `Done` for any other picture (made afterwards).
struct RowPreview {
  int width = 0, height = 0, frame = 0;
  platform::SpriteHandle sprite;
  int k = 0, rowsDone = 0;
  bool unsuited = false;

  void Take(const platform::Image& picture, int rows) {
    if (unsuited) return;
    if (!sprite) {
      k = WholeShrink(picture, width, height);
      if (k) sprite = FramedSprite(width, height, frame);
      unsuited = !sprite;
      if (unsuited) return;
    }
    const int ready = std::min(rows / k, height);
    if (ready <= rowsDone) return;
    const platform::Image rowsShrunk =
        platform::ShrinkImageRows(picture, width, height, rowsDone, ready);
    // Without the memory for them, the preview is made afterwards (or the start fails).
    unsuited = rowsShrunk.rgba.empty();
    if (unsuited) return;
    platform::SpriteDrawImage(*sprite, rowsShrunk, frame / 2, frame / 2 + rowsDone);
    // Its texture takes the new rows now, so that none is left for after the decode.
    platform::ScreenPrepareSprite(*sprite);
    rowsDone = ready;
  }
  bool Done() const { return !unsuited && sprite && rowsDone == height; }
};

}  // namespace

platform::SpriteHandle MakePreviewSprite(const platform::Image& picture, int width, int height,
                                         int frame) {
  platform::SpriteHandle preview = FramedSprite(width, height, frame);
  if (!preview) return preview;
  if (WholeShrink(picture, width, height)) {
    const platform::Image shrunk = platform::ShrinkImage(picture, width, height);
    if (shrunk.rgba.empty()) return nullptr;
    platform::SpriteDrawImage(*preview, shrunk, frame / 2, frame / 2);
  } else {
    platform::SpriteDrawImageScaled(*preview, picture, frame / 2, frame / 2, width, height);
  }
  return preview;
}

namespace {

// The picture's pixel rows [fromRow, toRow), all in one row of the board's tiles, copied into
// that row's tiles (made when their first rows come) and their textures, so that a tile is
// ready the moment its last rows are decoded. Tiles are always shown opaque, so they are
// opaque sprites: the cheapest to display.
bool CutTileRows(std::vector<TileSprite>& tiles, const platform::Image& picture, int tileSize,
                 int fromRow, int toRow) {
  const int y = fromRow / tileSize;
  for (int x = 0; x < kBoardColumns; ++x) {
    const int cell = CellIndex(x, y);
    TileSprite& tile = tiles[std::size_t(cell)];
    if (!tile.Sprite) {
      tile = {static_cast<std::uint8_t>(cell),
              platform::SpriteCreateOpaque(tileSize, tileSize, {0, 0, 0})};
      if (!tile.Sprite) return false;
    }
    platform::SpriteDrawImageArea(*tile.Sprite, picture, x * tileSize, fromRow, tileSize,
                                  toRow - fromRow, 0, fromRow - y * tileSize);
    platform::ScreenPrepareSprite(*tile.Sprite);
  }
  return true;
}

// Cuts the rows a picture of exactly the board's size has ready into its tiles, and finds
// their twins, while the rest of it is still being decoded.
struct RowCutter {
  int tileSize = 0;
  std::vector<TileSprite> tiles = std::vector<TileSprite>(kBoardCells);
  LookAlikeRows twins;
  int rowsCut = 0;  // of the picture's pixel rows
  bool failed = false;

  void Take(const platform::Image& picture, int rows) {
    const int height = kBoardRows * tileSize;
    if (picture.width != kBoardColumns * tileSize || picture.height != height) return;
    rows = std::min(rows, height);
    while (!failed && rowsCut < rows) {
      const int end = std::min(rows, (rowsCut / tileSize + 1) * tileSize);
      failed = !CutTileRows(tiles, picture, tileSize, rowsCut, end) ||
               !twins.AddPixelRows(picture, tileSize, rowsCut, end);
      rowsCut = end;
    }
  }
  bool Done() const { return !failed && rowsCut == kBoardRows * tileSize; }
};

}  // namespace

bool CutTiles(std::vector<TileSprite>& tiles, const platform::Image& picture, int tileSize) {
  if (tileSize <= 0 || picture.width < kBoardColumns * tileSize ||
      picture.height < kBoardRows * tileSize) {
    return false;
  }
  std::vector<TileSprite> cut(kBoardCells);
  for (int y = 0; y < kBoardRows; ++y) {
    if (!CutTileRows(cut, picture, tileSize, y * tileSize, (y + 1) * tileSize)) return false;
  }
  tiles = std::move(cut);
  return true;
}

std::optional<PreparedPicture> PreparePicture(const PuzzleSet& set, int picture,
                                              const Layout& layout, std::string* problem,
                                              std::vector<std::uint8_t> reuse) {
  const int boardWidth = kBoardColumns * layout.TileSize;
  const int boardHeight = kBoardRows * layout.TileSize;
  if (layout.TileSize <= 0) return std::nullopt;

  // The preview is half the board, so a decode as large as the board serves both. When the
  // decode comes out at the board's size, its tiles are cut while it is still under way.
  RowCutter cutter;
  cutter.tileSize = layout.TileSize;
  RowPreview rowPreview;
  rowPreview.width = layout.PreviewWidth;
  rowPreview.height = layout.PreviewHeight;
  rowPreview.frame = layout.PreviewFrame;
  std::optional<platform::Image> image = DecodeSetPicture(
      set, picture, boardWidth, boardHeight,
      [&](const platform::Image& part, int rows) {
        rowPreview.Take(part, rows);
        cutter.Take(part, rows);
      },
      problem, std::move(reuse));
  if (!image) return std::nullopt;
  PreparedPicture prepared;
  prepared.Preview = rowPreview.Done()
                         ? std::move(rowPreview.sprite)
                         : MakePreviewSprite(*image, layout.PreviewWidth, layout.PreviewHeight,
                                             layout.PreviewFrame);
  if (!prepared.Preview) return std::nullopt;
  platform::ScreenPrepareSprite(*prepared.Preview);
  if (image->width == boardWidth && image->height == boardHeight) {
    prepared.Scaled = std::move(*image);
  } else {
    prepared.Scaled = ScaleImage(*image, boardWidth, boardHeight);
  }
  image.reset();
  if (prepared.Scaled.width != boardWidth || prepared.Scaled.height != boardHeight)
    return std::nullopt;
  // A decode of another size is cut the same way, now that it is scaled to the board.
  if (!cutter.Done()) {
    cutter = RowCutter{};
    cutter.tileSize = layout.TileSize;
    cutter.Take(prepared.Scaled, boardHeight);
    if (!cutter.Done()) return std::nullopt;
  }
  prepared.Tiles = std::move(cutter.tiles);
  prepared.Twins = cutter.twins.Twins();
  return prepared;
}
