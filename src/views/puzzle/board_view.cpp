/*
 * Paints the board cell by cell from the tile sprites of the running picture, and reuses that
 * painting as the backdrop for dialogs. Later draws cover earlier ones, so the order is fixed:
 * background, tile, overlay, assists, then shadow, panel and buttons. The game is only read; the
 * assists get the draw state's marks to work with.
 */
#include "puzzle/board_view.h"

#include <optional>

#include "assets/assets.h"
#include "assists/assists.h"
#include "platform/screen.h"
#include "screens/colours.h"
#include "screens/panels.h"
#include "shell/game.h"

platform::Sprite* CellSprite(const BoardView& view, const Board& board, int cell) {
  const int home = board.Cells[std::size_t(cell)].Home;
  // With no tiles loaded the size is 0, so even Home 0 gives null and the cell stays background.
  if (home >= static_cast<int>(view.TileSprites.size())) return nullptr;
  return view.TileSprites[std::size_t(home)].Sprite.get();
}

void DrawBoard(const Game& game, DrawState& draw) {
  platform::ScreenClear(PanelBlue);
  platform::Sprite* grid = AssetSprite(game, GridSprite);
  platform::Sprite* selected = AssetSprite(game, SelectedSprite);
  const Board& board = game.Puzzle.Board;
  for (int k = 0; k < kBoardCells; ++k) {
    const Tile& tile = board.Cells[std::size_t(k)];
    const CellRect cell = CellRectOf(game.Puzzle.View.Place, k);
    if (platform::Sprite* sprite = CellSprite(game.Puzzle.View, board, k)) {
      platform::ScreenDisplaySprite(*sprite, cell.Left, cell.Top, platform::Blend::Opaque);
    }
    // Selection wins over the grid, so a cell gets one overlay at most.
    platform::Sprite* overlay = tile.Selected ? selected : game.Puzzle.GridShown ? grid : nullptr;
    if (overlay) {
      platform::ScreenDisplaySprite(*overlay, cell.Left, cell.Top, platform::Blend::Alpha);
    }
  }
  DrawAssists(game, draw.Marks, draw.ShownAssists);
}

void DrawDialogOverBoard(const Game& game, DrawState& draw, platform::Sprite* panel,
                         const PanelPlace& place, const ButtonTable& buttons) {
  DrawBoard(game, draw);
  if (platform::Sprite* shadow = AssetSprite(game, ShadowSprite)) {
    platform::ScreenDisplaySprite(*shadow, 0, 0, platform::Blend::Alpha);
  }
  if (panel) {
    platform::ScreenDisplaySprite(*panel, place.X, place.Y, platform::Blend::Opaque);
  }
  DrawButtonEntries(game, buttons);
}
