// A picture of arbitrary bytes started as a click in the browser starts it: read from its set
// file by offset, a JPEG decoded on the second thread with its rows handed over while the
// preview is shrunk and the tiles are cut from them, then the board laid out. A start either
// gives a whole board or changes nothing.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "display/layout.h"
#include "platform/files.h"
#include "platform/sprite.h"
#include "puzzle/puzzle_play.h"
#include "puzzle/puzzle_set.h"
#include "puzzle/tile_sprites.h"
#include "shell/game.h"

namespace {

// A small screen keeps each start cheap; the set's 640 x 360 thumbnails decode at half size
// to exactly its board, which takes the row-by-row preview and tile cutting.
constexpr int kScreenWidth = 320, kScreenHeight = 180;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string folder = platform::TempFolder();
  static const std::string name = "fuzz-" + std::to_string(::getpid()) + ".ptro";
  if (!platform::WriteWholeFile(folder + name, std::span(data, size))) return 0;
  auto game = std::make_unique<Game>();
  game->GameDir = folder;
  game->ScreenWidth = kScreenWidth;
  game->ScreenHeight = kScreenHeight;
  game->Layout = ComputeLayout(kScreenWidth, kScreenHeight);
  game->Settings.Music = 0;
  game->ScreenState = Screen::PuzzleSetBrowser;
  PuzzleSet set;
  set.FileName = name;
  set.Folder = folder;
  set.PictureOffset[0] = 0;
  set.PictureLength[0] = std::int32_t(size);
  game->PuzzleSetList.Sets.push_back(std::move(set));

  const Layout& layout = game->Layout;
  if (!StartPicture(*game, 0, StartMode::Play)) {
    if (game->ScreenState != Screen::PuzzleSetBrowser || game->Puzzle.PreviewSprite ||
        !game->Puzzle.View.TileSprites.empty() || !game->Puzzle.PictureImage.rgba.empty())
      __builtin_trap();  // a failed start leaves the player where they were
    return 0;
  }
  if (game->ScreenState != Screen::BoardBuildIn || !game->Puzzle.PreviewSprite ||
      game->Puzzle.PictureImage.width != kBoardColumns * layout.TileSize ||
      game->Puzzle.PictureImage.height != kBoardRows * layout.TileSize ||
      game->Puzzle.View.TileSprites.size() != std::size_t(kBoardCells))
    __builtin_trap();
  for (const TileSprite& tile : game->Puzzle.View.TileSprites) {
    if (!tile.Sprite || platform::SpriteWidth(*tile.Sprite) != layout.TileSize) __builtin_trap();
  }
  return 0;
}
