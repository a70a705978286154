#include "screens/browser.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "assists/assists_keys.h"
#include "assists/slot_steps.h"
#include "flow/screen_flow.h"
#include "puzzle/progress_file.h"
#include "puzzle/puzzle_play.h"
#include "puzzle/puzzle_set.h"
#include "screens/browser_view.h"
#include "shell/game.h"
#include "shell/music.h"

namespace {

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

void PictureClicked(Game& game, int picture) {
  PuzzleSet* set = CurrentSet(game.PuzzleSetList);
  if (!set) return;
  if (set->InProgress[picture] == 1) {
    // The start dialog asks first; it reads ClickedSlot.
    EnterScreen(game, Screen::StartDialog);
    return;
  }
  StartShownPicture(game, picture, false);
}

std::vector<SlotRect> BrowserSlots(const Game& game) {
  std::vector<SlotRect> slots;
  const int count = game.PuzzleSetList.Sets.empty() ? 0 : kBrowserHitEntries;
  for (int i = 0; i < count; ++i) {
    const BrowserHitEntry& e = game.Layout.BrowserHitTable[i];
    slots.push_back(SlotRect{e.Left, e.Top, e.Right, e.Bottom});
  }
  if (slots.empty()) {  // no set: only the home icon
    const BrowserHitEntry& e = game.Layout.BrowserHitTable[kBrowserHome];
    slots.assign(kBrowserHome + 1, SlotRect{});
    slots[kBrowserHome] = SlotRect{e.Left, e.Top, e.Right, e.Bottom};
  }
  return slots;
}

// The arrows move the keys' slot (the home icon alone without a set), Enter clicks it.
void BrowserKeys(Game& game) {
  using platform::Key;
  int& slot = game.Assists.BrowserSlot;
  const std::vector<SlotRect> slots = BrowserSlots(game);
  if (game.PuzzleSetList.Sets.empty()) slot = -1;
  struct Arrow {
    Key key;
    int dx, dy;
  };
  static constexpr Arrow kArrows[] = {
      {Key::Left, -1, 0}, {Key::Right, 1, 0}, {Key::Up, 0, -1}, {Key::Down, 0, 1}};
  bool moved = false;
  for (const Arrow& arrow : kArrows) {
    for (int i = Presses(arrow.key); i > 0; --i) {
      slot = game.PuzzleSetList.Sets.empty() ? kBrowserHome
                                             : StepSlot(slots, slot, arrow.dx, arrow.dy);
      moved = true;
    }
  }
  if (moved) HoldHover(game);
  if (EnterPresses() == 0 || slot < 0 || slot >= int(slots.size())) return;
  const SlotRect& r = slots[std::size_t(slot)];
  ClickAtKeys(game, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
}

}  // namespace

void BrowserResetIcons(Game& game) {
  game.Views.HomeIcon = HomeIconSprite;
  game.Views.LeftIcon = LeftIconSprite;
  game.Views.RightIcon = RightIconSprite;
}

void BrowserUpdateHover(Game& game, int x, int y) {
  const BrowserHitEntry* table = game.Layout.BrowserHitTable;
  game.Views.HomeIcon = HitsEntry(table[kBrowserHome], x, y) ? HomeIconActive : HomeIconSprite;
  if (!HasSets(game)) return;
  game.Views.LeftIcon = ArrowPicture(game.Views.LeftIcon, HitsEntry(table[kBrowserLeft], x, y),
                                     CanPagePrevious(game), LeftIconSprite, LeftIconActive);
  game.Views.RightIcon =
      ArrowPicture(game.Views.RightIcon, HitsEntry(table[kBrowserRight], x, y),
                   CanPageNext(game), RightIconSprite, RightIconActive);
}

void BrowserLeftClick(Game& game, int x, int y) {
  game.Ui.ClickedSlot = HitSlot(game, x, y);
  switch (game.Ui.ClickedSlot) {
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
      PictureClicked(game, game.Ui.ClickedSlot);
      return;
  }
}

void BrowserWheel(Game& game, int delta) {
  if (game.Settings.GameScreen == FullscreenMode) return;
  if (delta > 0)
    PagePrevious(game);
  else if (delta < 0)
    PageNext(game);
}

bool StartShownPicture(Game& game, int picture, bool discardSavedGame) {
  PuzzleSet* set = CurrentSet(game.PuzzleSetList);
  if (!set || picture < 0 || picture >= kSetPictureCount) return false;
  // The start decides between the saved board and a shuffle by InProgress, so Start a new
  // gives the saved game up before it and takes that back when the picture cannot be read.
  const int previousPicture = game.Puzzle.CurrentPicture;
  const std::uint8_t savedGame = set->InProgress[picture];
  game.Puzzle.CurrentPicture = picture;
  if (discardSavedGame) RecordStartNew(*set, picture);
  if (!StartPicture(game, picture, StartMode::Play)) {
    set->InProgress[picture] = savedGame;
    game.Puzzle.CurrentPicture = previousPicture;
    return false;
  }
  PlayClickSound(game);
  return true;
}

const ScreenRow kPuzzleSetBrowserRow = {.Id = Screen::PuzzleSetBrowser,
                                        .Build = BuildBrowserView,
                                        .Draw = DrawBrowser,
                                        .Hover = BrowserUpdateHover,
                                        .LeftClick = BrowserLeftClick,
                                        .Wheel = BrowserWheel,
                                        .Keys = BrowserKeys,
                                        .Escape = ReturnToMainMenu,
                                        .KeepsBrowserSlot = true,
                                        .Music = kMenuMusic};
