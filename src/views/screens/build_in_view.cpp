#include "screens/build_in_view.h"

#include <optional>

#include "assets/assets.h"
#include "platform/screen.h"
#include "puzzle/board_view.h"
#include "screens/colours.h"
#include "screens/picture_preview_view.h"
#include "shell/game.h"

void DrawBoardBuildIn(const Game& game, DrawState&) {
  platform::Sprite* shadow = AssetSprite(game, ShadowSprite);
  const bool coversScreen = shadow && platform::SpriteDisplayWidth(*shadow) >= game.ScreenWidth &&
                            platform::SpriteDisplayHeight(*shadow) >= game.ScreenHeight;
  const std::optional<platform::Rgba> dim =
      coversScreen ? platform::SpriteOneColour(*shadow) : std::nullopt;
  // Under a shadow of one colour the bare background comes out as one colour too: cleared
  // that way, the shadow is blended over the revealed cells alone. The first frames after the
  // click then cost a fraction of a whole-screen blend.
  platform::ScreenClear(dim ? platform::BlendedColour(PanelBlue, *dim) : PanelBlue);
  platform::Sprite* grid = AssetSprite(game, GridSprite);
  const int size = game.Layout.TileSize;
  const Board& board = game.Puzzle.Board;
  for (int k = 0; k < kBoardCells; ++k) {
    if (!board.Cells[std::size_t(k)].Shown) continue;
    const CellRect cell = CellRectOf(game.Puzzle.View.Place, k);
    if (platform::Sprite* sprite = CellSprite(game.Puzzle.View, board, k)) {
      platform::ScreenDisplaySprite(*sprite, cell.Left, cell.Top, platform::Blend::Opaque);
    }
    if (grid) platform::ScreenDisplaySprite(*grid, cell.Left, cell.Top, platform::Blend::Alpha);
    if (dim) {
      platform::ScreenDisplaySpriteWithin(*shadow, 0, 0, platform::Blend::Alpha, cell.Left,
                                          cell.Top, size, size);
    }
  }
  if (shadow && !dim) platform::ScreenDisplaySprite(*shadow, 0, 0, platform::Blend::Alpha);
  DrawPreviewAndControls(game);
}

