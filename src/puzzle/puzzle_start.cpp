/*
 * Turns a picture of the current set into a playable board and shows it being built. StartPicture
 * decodes the picture, makes the preview and the tile sprites from it, lays the tiles and chooses
 * the next screen. In play mode AdvanceBuildIn then reveals the cells and moves on to the preview,
 * with DrawBoardBuildIn painting what is revealed so far. Both preview screens share
 * DrawPreviewOverlay.
 */
#include "puzzle/puzzle_start.h"

#include <optional>
#include <utility>

#include "assets/assets.h"
#include "platform/screen.h"
#include "puzzle/puzzle_set.h"
#include "screens/colours.h"
#include "shell/game.h"
#include "shell/music.h"

// The frame value is the total added to each dimension, half of it on either side: 200 by 150 with
// a frame of 10 gives a 210 by 160 white sprite with the picture at 5, 5. An odd frame leaves the
// extra pixel at the right and bottom.
platform::SpriteHandle MakePreviewSprite(const platform::Image& picture, int width, int height,
                                         int frame) {
  platform::SpriteHandle preview = platform::SpriteCreate(width + frame, height + frame);
  if (!preview) return preview;
  platform::SpriteFillRect(*preview, 0, 0, width + frame, height + frame, {255, 255, 255});
  platform::SpriteDrawImageScaled(*preview, picture, frame / 2, frame / 2, width, height);
  return preview;
}

// Expects a picture already scaled to the board. The sprites gather in a local list that replaces
// the board's only once complete, so a failure leaves the old tiles usable.
bool CutTiles(Board& board, const platform::Image& picture, int tileSize) {
  std::vector<TileSprite> tiles;
  tiles.reserve(kBoardCells);
  for (int x = 0; x < kBoardColumns; ++x) {
    for (int y = 0; y < kBoardRows; ++y) {
      platform::SpriteHandle sprite = platform::SpriteCreate(tileSize, tileSize);
      if (!sprite) return false;
      // The negative offset slides the wanted part onto the sprite: with 50-pixel tiles, column 2
      // and row 1 draw the picture at -100, -50, and the sprite's bounds cut off the rest.
      platform::SpriteDrawImage(*sprite, picture, -x * tileSize, -y * tileSize);
      tiles.push_back({static_cast<std::uint8_t>(CellIndex(x, y)), std::move(sprite)});
    }
  }
  board.TileSprites = std::move(tiles);
  return true;
}

namespace {

// The saved game when there is one (and it is a whole permutation), else a new shuffle.
void LayTiles(Game& game, const PuzzleSet& set, int picture) {
  Board& board = game.Board;
  if (set.InProgress[picture] == 1 && RestoreArrangement(board, set.Arrangement[picture])) return;
  // A refused restore also arrives here, so the tiles go home first to give the shuffle a known
  // start.
  PutTilesAtHome(board);
  ShuffleBoard(board, game.Rng);
}

}  // namespace

// Every step that can return false comes before the music, arrangement, grid or screen changes, so
// a failed start leaves the current game in place. Keep new checks above that point.
bool StartPicture(Game& game, int picture, StartMode mode) {
  PuzzleSet* set = CurrentSet(game.PuzzleSetList);
  if (!set || picture < 0 || picture >= kSetPictureCount) return false;
  const Layout& layout = game.Layout;
  const int boardWidth = kBoardColumns * layout.TileSize;
  const int boardHeight = kBoardRows * layout.TileSize;
  if (layout.TileSize <= 0) return false;

  // The preview is half the board, so a decode as large as the board serves both.
  std::optional<platform::Image> image =
      ReadPicture(*set, game.GameDir, picture, boardWidth, boardHeight);
  if (!image) return false;
  // Must come before the image is moved from below.
  platform::SpriteHandle preview = MakePreviewSprite(*image, layout.PreviewWidth,
                                                     layout.PreviewHeight, layout.PreviewFrame);
  if (!preview) return false;
  platform::Image scaled;
  if (image->width == boardWidth && image->height == boardHeight) {
    scaled = std::move(*image);
  } else {
    scaled = platform::ResizeImage(*image, boardWidth, boardHeight);
  }
  // Frees the decoded source before the tiles are cut, so that both large images are not held
  // longer than needed.
  image.reset();
  if (scaled.width != boardWidth || scaled.height != boardHeight) return false;
  if (!CutTiles(game.Board, scaled, layout.TileSize)) return false;

  if (mode == StartMode::Play && MusicPlaying(game, kMenuMusic)) StopMusic(game, kMenuMusic);
  game.PictureImage = std::move(scaled);
  game.PreviewSprite = std::move(preview);
  LayTiles(game, *set, picture);
  PlaceCells(game.Board, layout.TileSize, layout.BoardLeft, layout.BoardTop);
  if (mode == StartMode::Play && game.Settings.Music != 0) StartMusic(game, kGameMusic);
  game.GridShown = 0;
  // A restart skips the build-in and the preview and goes straight back to play.
  game.ScreenState = mode == StartMode::Play ? Screen::BoardBuildIn : Screen::Playing;
  return true;
}

// Does nothing more until RevealNextCell returns true; then the grid is switched on and the
// preview screen takes over.
void AdvanceBuildIn(Game& game) {
  if (!RevealNextCell(game.Board)) return;
  game.GridShown = 1;
  game.ScreenState = Screen::PicturePreview;
}

void DrawBoardBuildIn(Game& game) {
  platform::ScreenClear(PanelBlue);
  platform::Sprite* grid = AssetSprite(game, GridSprite);
  for (const Tile& tile : game.Board.Cells) {
    // Cells not yet revealed are left out, so the cleared background shows in their place.
    if (!tile.Shown) continue;
    if (tile.Sprite) {
      platform::ScreenDisplaySprite(*tile.Sprite, tile.Left, tile.Top, platform::Blend::Opaque);
    }
    if (grid) platform::ScreenDisplaySprite(*grid, tile.Left, tile.Top, platform::Blend::Alpha);
  }
  DrawPreviewOverlay(game);
}

// Does not clear or draw the board itself; the caller paints what lies under the shadow first.
void DrawPreviewOverlay(Game& game) {
  if (platform::Sprite* shadow = AssetSprite(game, ShadowSprite)) {
    platform::ScreenDisplaySprite(*shadow, 0, 0, platform::Blend::Alpha);
  }
  if (game.PreviewSprite) {
    platform::ScreenDisplaySprite(*game.PreviewSprite, game.Layout.PreviewX, game.Layout.PreviewY,
                                  platform::Blend::Opaque);
  }
  constexpr int kControlsPanel = 20;
  if (platform::Sprite* panel = AssetSprite(game, kControlsPanel)) {
    const PanelPlace& place = game.Views.ControlsPanel;
    platform::ScreenDisplaySprite(*panel, place.X, place.Y, platform::Blend::Opaque);
  }
}
