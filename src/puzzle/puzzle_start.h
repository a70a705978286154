// The start of a puzzle: the picture read from the current set, its framed preview, the
// picture scaled to the board and cut into 144 tiles, the saved arrangement or a shuffle, and
// the build-in that reveals one cell per frame under the preview.
//
// For the flow code:
//   browser click, start dialog   StartPicture(game, i, StartMode::Play)   (CurrentPicture = i)
//   update phase, BoardBuildIn    AdvanceBuildIn(game)
//   draw phase, BoardBuildIn      DrawBoardBuildIn(game)
// The in-game menu's Restart is RestartCurrentPicture (in_game_menu.h).
#pragma once

#include "platform/image.h"
#include "platform/sprite.h"
#include "puzzle/board.h"

struct Game;

enum class StartMode {
  Play,     // from the browser or the start dialog: music switch, build-in, preview
  Restart,  // from the in-game menu: music untouched, straight to Playing
};

// Smooth (filtered) resize to exactly width x height; a whole-number shrink averages each
// k x k block.
platform::Image ScaleImage(const platform::Image& image, int width, int height);
// The picture stretched into width x height inside a white frame of `frame` pixels in all
// (frame / 2 on the left and top, the rest on the right and bottom).
platform::SpriteHandle MakePreviewSprite(const platform::Image& picture, int width, int height,
                                         int frame);
// TileSprites anew from a picture of 16 x 9 tiles: entry k = x * 9 + y shows the square whose
// top-left corner is (x * tileSize, y * tileSize). False when a sprite cannot be made.
bool CutTiles(Board& board, const platform::Image& picture, int tileSize);

// Starts picture i of the current set. False, with nothing changed, when the picture cannot be
// read or cut: the caller stays where it is.
bool StartPicture(Game& game, int picture, StartMode mode);
void AdvanceBuildIn(Game& game);
// The revealed cells with the grid, the shadow, the preview and the controls panel.
void DrawBoardBuildIn(Game& game);
// Over whatever board is drawn: the shadow, the framed preview and the controls panel.
void DrawPreviewOverlay(Game& game);
