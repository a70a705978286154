// What a puzzle's start makes of its picture for the screen: its framed preview, the picture
// scaled to the board and cut into 144 tile sprites, and the twins among the tiles. The flow
// lays the tiles and switches the screen (puzzle/puzzle_play.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "display/layout.h"
#include "platform/image.h"
#include "platform/sprite.h"
#include "puzzle/board.h"
#include "puzzle/puzzle_set.h"

// The picture stretched into width x height inside a white frame of `frame` pixels in all
// (frame / 2 on the left and top, the rest on the right and bottom).
platform::SpriteHandle MakePreviewSprite(const platform::Image& picture, int width, int height,
                                         int frame);
// The image of tile Home, made when the picture starts.
struct TileSprite {
  std::uint8_t Home = 0;
  platform::SpriteHandle Sprite;
};

// The tiles anew from a picture of 16 x 9 tiles: entry k = x * 9 + y shows the square whose
// top-left corner is (x * tileSize, y * tileSize). False when a sprite cannot be made.
bool CutTiles(std::vector<TileSprite>& tiles, const platform::Image& picture, int tileSize);

struct PreparedPicture {
  platform::Image Scaled;  // exactly the board's size
  platform::SpriteHandle Preview;
  std::vector<TileSprite> Tiles;  // in cell-index order
  LookAlikeTwins Twins{};
};
// Picture i of the set made ready for the board of `layout`. Nothing when the picture cannot
// be read or cut, or is damaged; then `problem`, when given, says why when the read or the
// decode failed.
// `reuse`: the pixels of the picture it replaces, whose memory the decode may take.
std::optional<PreparedPicture> PreparePicture(const PuzzleSet& set, int picture,
                                              const Layout& layout,
                                              std::string* problem = nullptr,
                                              std::vector<std::uint8_t> reuse = {});
