#include "puzzle/puzzle_start.h"

platform::SpriteHandle MakePreviewSprite(const platform::Image& picture, int width, int height,
                                         int frame) {
  platform::SpriteHandle preview = platform::SpriteCreate(width + frame, height + frame);
  if (!preview) return preview;
  platform::SpriteFillRect(*preview, 0, 0, width + frame, height + frame, {255, 255, 255});
  platform::SpriteDrawImageScaled(*preview, picture, frame / 2, frame / 2, width, height);
  return preview;
}

bool CutTiles(Board& board, const platform::Image& picture, int tileSize) {
  std::vector<TileSprite> tiles;
  tiles.reserve(kBoardCells);
  for (int x = 0; x < kBoardColumns; ++x) {
    for (int y = 0; y < kBoardRows; ++y) {
      platform::SpriteHandle sprite = platform::SpriteCreate(tileSize, tileSize);
      if (!sprite) return false;
      platform::SpriteDrawImage(*sprite, picture, -x * tileSize, -y * tileSize);
      tiles.push_back({static_cast<std::uint8_t>(CellIndex(x, y)), std::move(sprite)});
    }
  }
  board.TileSprites = std::move(tiles);
  return true;
}
