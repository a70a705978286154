#include "screens/browser_view.h"

#include "assets/assets.h"
#include "assists/assists.h"
#include "platform/screen.h"
#include "puzzle/puzzle_set.h"
#include "puzzle/set_discovery.h"
#include "screens/colours.h"
#include "screens/thumbnail_cache.h"
#include "shell/game.h"

namespace {

void Show(platform::Sprite* sprite, int x, int y, platform::Blend blend) {
  if (sprite) platform::ScreenDisplaySprite(*sprite, x, y, blend);
}

void ShowAt(const Game& game, int number, const BrowserHitEntry& entry) {
  Show(AssetSprite(game, number), entry.Left, entry.Top, platform::Blend::Alpha);
}

}  // namespace

void DrawBrowser(const Game& game) {
  using platform::Blend;
  const Layout& layout = game.Layout;
  const BrowserHitEntry* table = layout.BrowserHitTable;
  platform::ScreenClear(PanelBlue);
  const PuzzleSet* set = CurrentSet(game.PuzzleSetList);
  const SetPictures* pictures = ShownSetPictures(game);
  if (pictures) Show(pictures->Title.get(), layout.TitleBarX, layout.TitleBarY, Blend::Alpha);
  ShowAt(game, game.Views.HomeIcon, table[kBrowserHome]);
  if (!set) {
    // Nothing to pick: the line says where sets go and what makes them.
    const PanelPlace& place = game.Views.NoSetsPlace;
    Show(game.Views.NoSetsLine.get(), place.X, place.Y, Blend::Opaque);
    return;
  }
  ShowAt(game, game.Views.LeftIcon, table[kBrowserLeft]);
  ShowAt(game, game.Views.RightIcon, table[kBrowserRight]);
  platform::Sprite* trophy = AssetSprite(game, TrophySprite);
  platform::Sprite* saved = AssetSprite(game, ReturnSprite);
  for (int i = 0; i < kSetPictureCount; ++i) {
    const BrowserHitEntry& cell = table[i];
    Show(pictures->Thumbnail[i].get(), cell.Left, cell.Top, Blend::Opaque);
    if (set->Solved[i] == 1) Show(trophy, cell.TrophyX, cell.TrophyY, Blend::Alpha);
    if (set->InProgress[i] == 1) Show(saved, cell.ReturnX, cell.ReturnY, Blend::Alpha);
  }
  DrawBrowserAssists(game);
}

void DiscoverPuzzleSets(Game& game) {
  PuzzleSetList& list = game.PuzzleSetList;
  list.Sets.clear();
  const int current = list.CurrentSetIndex;
  Discover(list, game.GameDir, game.SaveTo);
  if (!game.UserDir.empty() && game.SaveTo == game.UserDir) {
    list.CurrentSetIndex = current;  // lowered to the whole list's end, not the first folder's
    Discover(list, game.UserDir, game.SaveTo);
  }
}
