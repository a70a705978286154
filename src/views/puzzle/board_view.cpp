#include "puzzle/board_view.h"

#include <optional>

#include "assets/assets.h"
#include "assists/assists.h"
#include "platform/screen.h"
#include "screens/colours.h"
#include "shell/game.h"

platform::Sprite* CellSprite(const BoardView& view, const Board& board, int cell) {
  const int home = board.Cells[std::size_t(cell)].Home;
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
    platform::Sprite* overlay = tile.Selected ? selected : game.Puzzle.GridShown ? grid : nullptr;
    if (overlay) {
      platform::ScreenDisplaySprite(*overlay, cell.Left, cell.Top, platform::Blend::Alpha);
    }
  }
  DrawAssists(game, draw.Marks);
}

void DrawCompleted(const Game& game, DrawState& draw) {
  DrawBoard(game, draw);
  for (const ConfettiParticle& particle : game.Confetti) {
    if (platform::Sprite* sprite = AssetSprite(game, particle.Sprite)) {
      platform::ScreenDisplaySprite(*sprite, particle.X, particle.Y, platform::Blend::Alpha);
    }
  }
}

namespace {

// The board under the shadow, then a dialog's panel and its buttons, all opaque.
void DrawDialogOverBoard(const Game& game, DrawState& draw, platform::Sprite* panel, const PanelPlace& place,
                         const ButtonTable& buttons) {
  DrawBoard(game, draw);
  if (platform::Sprite* shadow = AssetSprite(game, ShadowSprite)) {
    platform::ScreenDisplaySprite(*shadow, 0, 0, platform::Blend::Alpha);
  }
  if (panel) {
    platform::ScreenDisplaySprite(*panel, place.X, place.Y, platform::Blend::Opaque);
  }
  for (std::size_t n = 1; n < buttons.Entries.size(); ++n) {
    const ButtonEntry& entry = buttons.Entries[n];
    if (platform::Sprite* sprite = AssetSprite(game, entry.Sprite)) {
      platform::ScreenDisplaySprite(*sprite, entry.X, entry.Y, platform::Blend::Opaque);
    }
  }
}

// The controls panel in the terms of the player's last input.
platform::Sprite* ShownControlsPanel(const Game& game) {
  const Views& views = game.Views;
  platform::Sprite* panel = nullptr;
  switch (game.Assists.LastInput) {
    case InputSource::Keys: panel = views.ControlsKeysPanel.get(); break;
    case InputSource::Pad: panel = views.ControlsPadPanel.get(); break;
    case InputSource::Mouse: break;
  }
  return panel ? panel : AssetSprite(game, ControlsPanelSprite);
}

void DrawPreviewAndPanel(const Game& game) {
  if (game.Puzzle.PreviewSprite) {
    platform::ScreenDisplaySprite(*game.Puzzle.PreviewSprite, game.Layout.PreviewX, game.Layout.PreviewY,
                                  platform::Blend::Opaque);
  }
  if (platform::Sprite* panel = ShownControlsPanel(game)) {
    const PanelPlace& place = game.Views.ControlsPanel;
    platform::ScreenDisplaySprite(*panel, place.X, place.Y, platform::Blend::Opaque);
  }
}

}  // namespace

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
  DrawPreviewAndPanel(game);
}

void DrawPreviewOverlay(const Game& game, DrawState&) {
  if (platform::Sprite* shadow = AssetSprite(game, ShadowSprite)) {
    platform::ScreenDisplaySprite(*shadow, 0, 0, platform::Blend::Alpha);
  }
  DrawPreviewAndPanel(game);
}

void DrawPicturePreview(const Game& game, DrawState& draw) {
  DrawBoard(game, draw);
  DrawPreviewOverlay(game, draw);
}

void DrawInGameMenu(const Game& game, DrawState& draw) {
  DrawDialogOverBoard(game, draw, AssetSprite(game, InGamePanelSprite), game.Views.InGamePanel,
                      game.Views.InGame);
}

void DrawLeaveDialog(const Game& game, DrawState& draw) {
  DrawDialogOverBoard(game, draw, game.Views.LeavePanelSprite.get(), game.Views.LeavePanel,
                      game.Views.Leave);
}
