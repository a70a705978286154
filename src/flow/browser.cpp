#include "flow/browser.h"

#include <cstdint>

#include "assets/assets.h"
#include "assists/assists.h"
#include "flow/screen_flow.h"
#include "platform/screen.h"
#include "puzzle/progress_file.h"
#include "puzzle/puzzle_set.h"
#include "puzzle/puzzle_start.h"
#include "screens/colours.h"
#include "screens/thumbnail_cache.h"
#include "shell/game.h"

namespace {

constexpr int kHomeNormal = 71, kHomeActive = 72;
constexpr int kLeftNormal = 73, kLeftActive = 74;
constexpr int kRightNormal = 75, kRightActive = 76;

bool HasSets(const Game& game) { return !game.PuzzleSetList.Sets.empty(); }

bool CanPagePrevious(const Game& game) {
  return HasSets(game) && game.PuzzleSetList.CurrentSetIndex > 0;
}
bool CanPageNext(const Game& game) {
  return HasSets(game) &&
         game.PuzzleSetList.CurrentSetIndex < game.PuzzleSetList.LastSetIndex;
}

// One step through the list with the click sound; nothing at all at the ends.
void PagePrevious(Game& game) {
  if (!CanPagePrevious(game)) return;
  PlayClickSound(game);
  --game.PuzzleSetList.CurrentSetIndex;
}
void PageNext(Game& game) {
  if (!CanPageNext(game)) return;
  PlayClickSound(game);
  ++game.PuzzleSetList.CurrentSetIndex;
}

// Without a set only the home icon is there to be hit.
int HitSlot(const Game& game, int x, int y) {
  if (HasSets(game)) return BrowserHitTest(game.Layout, x, y);
  return HitsEntry(game.Layout.BrowserHitTable[kBrowserHome], x, y) ? kBrowserHome : -1;
}

// An arrow lights up only when its move is possible and otherwise keeps what it shows, so a
// click that reached the end of the list leaves the highlight until the pointer moves off.
int ArrowPicture(int shown, bool pointerOn, bool movePossible, int normal, int active) {
  if (!pointerOn) return normal;
  return movePossible ? active : shown;
}

void Show(platform::Sprite* sprite, int x, int y, platform::Blend blend) {
  if (sprite) platform::ScreenDisplaySprite(*sprite, x, y, blend);
}

void ShowAt(Game& game, int number, const BrowserHitEntry& entry) {
  Show(AssetSprite(game, number), entry.Left, entry.Top, platform::Blend::Alpha);
}

void PictureClicked(Game& game, int picture) {
  PuzzleSet* set = CurrentSet(game.PuzzleSetList);
  if (!set) return;
  if (set->InProgress[picture] == 1) {
    // The start dialog asks first; it reads ClickedSlot.
    game.ScreenState = Screen::StartDialog;
    return;
  }
  StartShownPicture(game, picture, false);
}

}  // namespace

void BrowserResetIcons(Game& game) {
  game.Views.HomeIcon = kHomeNormal;
  game.Views.LeftIcon = kLeftNormal;
  game.Views.RightIcon = kRightNormal;
}

void BrowserUpdateHover(Game& game, int x, int y) {
  const BrowserHitEntry* table = game.Layout.BrowserHitTable;
  game.Views.HomeIcon = HitsEntry(table[kBrowserHome], x, y) ? kHomeActive : kHomeNormal;
  if (!HasSets(game)) return;
  game.Views.LeftIcon = ArrowPicture(game.Views.LeftIcon, HitsEntry(table[kBrowserLeft], x, y),
                                     CanPagePrevious(game), kLeftNormal, kLeftActive);
  game.Views.RightIcon =
      ArrowPicture(game.Views.RightIcon, HitsEntry(table[kBrowserRight], x, y),
                   CanPageNext(game), kRightNormal, kRightActive);
}

void BrowserLeftClick(Game& game, int x, int y) {
  game.ClickedSlot = HitSlot(game, x, y);
  switch (game.ClickedSlot) {
    case -1:
      return;
    case kBrowserHome:
      PlayClickSound(game);
      ReturnToMainMenu(game);
      return;
    case kBrowserLeft:
      PagePrevious(game);
      return;
    case kBrowserRight:
      PageNext(game);
      return;
    default:
      PictureClicked(game, game.ClickedSlot);
      return;
  }
}

void BrowserWheel(Game& game, int delta) {
  if (game.Settings.GameScreen == 0) return;
  if (delta > 0)
    PagePrevious(game);
  else if (delta < 0)
    PageNext(game);
}

void BrowserEscape(Game& game) { ReturnToMainMenu(game); }

bool StartShownPicture(Game& game, int picture, bool discardSavedGame) {
  PuzzleSet* set = CurrentSet(game.PuzzleSetList);
  if (!set || picture < 0 || picture >= kSetPictureCount) return false;
  // The start decides between the saved board and a shuffle by InProgress, so Start a new
  // gives the saved game up before it and takes that back when the picture cannot be read.
  const int previousPicture = game.CurrentPicture;
  const std::uint8_t savedGame = set->InProgress[picture];
  game.CurrentPicture = picture;
  if (discardSavedGame) RecordStartNew(*set, picture);
  if (!StartPicture(game, picture, StartMode::Play)) {
    set->InProgress[picture] = savedGame;
    game.CurrentPicture = previousPicture;
    return false;
  }
  PlayClickSound(game);
  return true;
}

void DrawBrowser(Game& game) {
  using platform::Blend;
  const Layout& layout = game.Layout;
  const BrowserHitEntry* table = layout.BrowserHitTable;
  platform::ScreenClear(PanelBlue);
  PuzzleSet* set = CurrentSet(game.PuzzleSetList);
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
