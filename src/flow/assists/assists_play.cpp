#include "assists/assists_play.h"

#include <utility>
#include <vector>

#include "assists/assists.h"
#include "assists/hint.h"
#include "assists/slot_steps.h"
#include "flow/screen_flow.h"
#include "flow/screen_table.h"
#include "flow/settings_screen.h"
#include "platform/input.h"
#include "platform/random.h"
#include "puzzle/puzzle_play.h"
#include "puzzle/puzzle_set.h"
#include "screens/button_table.h"
#include "screens/settings_view.h"
#include "shell/game.h"
#include "shell/settings_rows.h"

namespace {

using platform::Key;

void StoreResults(Game& game, const KeptResults& kept) {
  if (game.SavingOff) return;
  const std::string name = ResultsNameFor(kept.SaveName);
  if (kept.Unreadable) {
    LogEntry(game.Log, "Saving results (" + name + "):", "skipped: the file could not be read");
    return;
  }
  // Beside a progress file kept as it was, new results would tell of games it does not know.
  for (const PuzzleSet& set : game.PuzzleSetList.Sets) {
    if (set.SaveName == kept.SaveName && set.ProgressFileUnreadable) {
      LogEntry(game.Log, "Saving results (" + name + "):",
               "skipped: the progress file could not be read");
      return;
    }
  }
  if (!WriteResultsFile(game.SaveTo + name, kept.Results))
    LogEntry(game.Log, "Saving results (" + name + "):", "failed");
}

void NoteArrivals(Game& game, int first, int second) {
  Assists& assists = game.Assists;
  for (int cell : {first, second}) {
    // A hint is over once either of its cells changes.
    if (cell == assists.HintTile || cell == assists.HintCell)
      assists.HintTile = assists.HintCell = -1;
    if (CellShowsHome(game.Puzzle.Board, cell)) assists.ArrivedMs[std::size_t(cell)] = assists.NowMs;
  }
}

// An exchange by undo or redo, finished as a picked swap is.
void ExchangeAgain(Game& game, SwapEntry swap) {
  ExchangeCells(game.Puzzle.Board, swap.First, swap.Second);
  NoteArrivals(game, swap.First, swap.Second);
  FinishSwap(game);
}

// An arrow key's presses with those of the same direction on the game controllers.
int Presses(Key key) {
  using platform::PadButton;
  const int keys = platform::KeyPresses(key);
  switch (key) {
    case Key::Up: return keys + platform::PadPresses(PadButton::Up);
    case Key::Down: return keys + platform::PadPresses(PadButton::Down);
    case Key::Left: return keys + platform::PadPresses(PadButton::Left);
    case Key::Right: return keys + platform::PadPresses(PadButton::Right);
    default: return keys;
  }
}

int EnterPresses() {
  return platform::KeyPresses(Key::Return) + platform::KeyPresses(Key::KeypadEnter) +
         platform::PadPresses(platform::PadButton::Accept);
}

// A key or a controller's button pressed in this frame: the controls panel speaks of it.
void NoteInputSource(Assists& assists) {
  for (int key = 1; key < platform::kKeyCount; ++key) {
    if (platform::KeyPresses(Key(key)) > 0) {
      assists.LastInput = InputSource::Keys;
      break;
    }
  }
  for (int button = 0; button < platform::kPadButtonCount; ++button) {
    if (platform::PadPresses(platform::PadButton(button)) > 0) {
      assists.LastInput = InputSource::Pad;
      break;
    }
  }
}

void PickAtCursor(Game& game) {
  BoardCursor& cursor = game.Assists.Cursor;
  if (!cursor.Placed) return;
  cursor.Shown = true;
  const CellRect tile = CellRectOf(game.Puzzle.View.Place, CellIndex(cursor.At.x, cursor.At.y));
  LeftClick(game, (tile.Left + tile.Right) / 2, (tile.Top + tile.Bottom) / 2);
}

enum class Edit { None, Undo, Redo };

// By the modifiers of the press itself: Ctrl may be up again by the time the frame reads the
// keys (a chord within one frame), or never seen down (a modifier the system latched).
Edit EditOf(const platform::KeyPress& press) {
  if (press.key == Key::Backspace) return Edit::Undo;
  if (!(press.modifiers & platform::kModifierCtrl)) return Edit::None;
  const bool shift = press.modifiers & platform::kModifierShift;
  if (press.key == platform::LetterKey('z')) return shift ? Edit::Redo : Edit::Undo;
  if (press.key == platform::LetterKey('y')) return Edit::Redo;
  return Edit::None;
}

void PlayingKeys(Game& game) {
  Assists& assists = game.Assists;
  for (const platform::KeyPress& press : platform::KeyPressesInOrder()) {
    switch (EditOf(press)) {
      case Edit::Undo: UndoSwap(game); break;
      case Edit::Redo: RedoSwap(game); break;
      case Edit::None: break;
    }
  }
  if (game.ScreenState != Screen::Playing) return;

  struct Arrow {
    Key key;  // or its direction on a game controller
    int dx, dy;
  };
  static constexpr Arrow kArrows[] = {
      {Key::Left, -1, 0}, {Key::Right, 1, 0}, {Key::Up, 0, -1}, {Key::Down, 0, 1}};
  for (const Arrow& arrow : kArrows) {
    for (int i = Presses(arrow.key); i > 0; --i) CursorArrow(assists.Cursor, arrow.dx, arrow.dy);
  }
  const int picks = EnterPresses() + platform::KeyPresses(Key::Space);
  for (int i = 0; i < picks && game.ScreenState == Screen::Playing; ++i) PickAtCursor(game);
  if (game.ScreenState != Screen::Playing) return;
  for (int i = platform::KeyPresses(platform::LetterKey('t')); i > 0; --i) ShowHint(game);
  if (platform::KeyPresses(platform::LetterKey('a')) % 2 == 1) assists.On = !assists.On;
}

void HoldHover(Game& game) {
  const platform::PointerPosition at = platform::Pointer();
  game.Assists.KeysHoldHover = true;
  game.Assists.HoldX = at.x;
  game.Assists.HoldY = at.y;
}

// The settings screen's rows as buttons, less those hidden for the edited settings.
bool RowHidden(const Game& game, int row) {
  return game.ScreenState == Screen::SettingsScreen &&
         SettingsEntryHidden(row, game.EditedSettings);
}

void ClickAtKeys(Game& game, int x, int y) {
  HoldHover(game);
  game.Assists.KeyClicking = true;
  LeftClick(game, x, y);
  game.Assists.KeyClicking = false;
}

// The button screen's table and hover number, the settings rows among them.
struct KeyedButtons {
  ButtonTable* Table = nullptr;
  int* Hover = nullptr;
};

KeyedButtons KeyedButtonsOf(Game& game) {
  if (game.ScreenState == Screen::SettingsScreen)
    return {&game.Views.Settings, &game.Ui.SettingsRow};
  const ButtonHover& buttons = RowOf(game.ScreenState).Buttons;
  if (!buttons.Table) return {};
  return {&(game.Views.*buttons.Table), &(game.Ui.*buttons.Hover)};
}

// Left and Right step the highlighted settings row's value back and on, as a click steps it on.
void StepSettingsRow(Game& game, int row) {
  for (const auto& [key, step] : {std::pair{Key::Left, -1}, std::pair{Key::Right, 1}}) {
    for (int i = Presses(key); i > 0; --i)
      if (SettingsRowStepped(game, row, step)) PlayClickSound(game);
  }
}

void ButtonScreenKeys(Game& game) {
  KeyedButtons screen = KeyedButtonsOf(game);
  if (!screen.Table) return;
  const int count = ButtonCount(*screen.Table);
  if (count <= 0) return;
  int hover = *screen.Hover;
  for (int i = Presses(Key::Down); i > 0; --i) {
    hover = hover % count + 1;
    if (RowHidden(game, hover)) hover = hover % count + 1;
  }
  for (int i = Presses(Key::Up); i > 0; --i) {
    hover = hover <= 1 ? count : hover - 1;
    if (RowHidden(game, hover)) hover = hover <= 1 ? count : hover - 1;
  }
  if (hover != *screen.Hover) {
    HoldHover(game);
    *screen.Hover = hover;
    if (game.ScreenState == Screen::SettingsScreen) ShowSettings(game, hover);
    else HighlightButton(*screen.Table, hover);
  }
  if (game.ScreenState == Screen::SettingsScreen) StepSettingsRow(game, hover);
  const int presses = EnterPresses();
  if (presses == 0 || hover < 1 || hover > count) return;
  const ButtonEntry& entry = screen.Table->Entries[std::size_t(hover)];
  ClickAtKeys(game, (entry.Left + entry.Right) / 2, (entry.Top + entry.Bottom) / 2);
}

// The preview after the build-in and the completed picture wait for a click anywhere; Enter,
// Space and a controller's A or Start give it.
bool WaitsForConfirm(Screen screen) {
  return screen == Screen::PicturePreview || screen == Screen::Completed;
}

void ConfirmKeys(Game& game) {
  const int presses = EnterPresses() + platform::KeyPresses(Key::Space) +
                      platform::PadPresses(platform::PadButton::Start);
  if (presses == 0) return;
  ClickAtKeys(game, game.ScreenWidth / 2, game.ScreenHeight / 2);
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

void BrowserKeys(Game& game) {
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

void AssistsPictureStarted(Game& game, bool continued) {
  Assists& assists = game.Assists;
  ClearHistory(assists.History);
  assists.Cursor = BoardCursor{};
  assists.HintTile = assists.HintCell = -1;
  assists.ArrivedMs.fill(0);
  assists.LastBests = NewBests{};
  const PictureResults* results = CurrentPictureResults(game);
  assists.Counters = continued && results ? results->Current : PictureCounters{};
  ClockReset(assists.Clock, assists.Counters.TimeMs);
}

void AssistsSwapped(Game& game, int first, int second) {
  RecordSwap(game.Assists.History, SwapEntry{std::uint8_t(first), std::uint8_t(second)});
  ++game.Assists.Counters.Moves;
  NoteArrivals(game, first, second);
}

void AssistsPictureLeft(Game& game) {
  PictureResults* results = CurrentPictureResults(game);
  if (!results) return;
  results->Current = CountersNow(game.Assists);
}

void AssistsPictureCompleted(Game& game) {
  game.Assists.HintTile = game.Assists.HintCell = -1;
  PictureResults* results = CurrentPictureResults(game);
  if (!results) return;
  game.Assists.Counters = CountersNow(game.Assists);
  game.Assists.LastBests = EnterCompleted(*results, game.Assists.Counters);
}

void StoreAllResults(Game& game) {
  for (const KeptResults& kept : game.Assists.Results) StoreResults(game, kept);
}

void AssistsFrame(Game& game, bool active, std::uint64_t nowMs) {
  Assists& assists = game.Assists;
  assists.NowMs = nowMs;
  ClockFrame(assists.Clock, nowMs, active && game.ScreenState == Screen::Playing);
  if (assists.HintTile >= 0 && nowMs >= assists.HintUntilMs)
    assists.HintTile = assists.HintCell = -1;
}

bool UndoSwap(Game& game) {
  if (game.ScreenState != Screen::Playing) return false;
  // Taking back a pick is a step of its own: the swap before it stays.
  if (UnpickFirst(game.Puzzle.Board)) return true;
  const std::optional<SwapEntry> swap = TakeUndo(game.Assists.History);
  if (!swap) return false;
  if (game.Assists.Counters.Moves > 0) --game.Assists.Counters.Moves;
  ExchangeAgain(game, *swap);
  return true;
}

bool RedoSwap(Game& game) {
  if (game.ScreenState != Screen::Playing) return false;
  UnpickFirst(game.Puzzle.Board);
  const std::optional<SwapEntry> swap = TakeRedo(game.Assists.History);
  if (!swap) return false;
  ++game.Assists.Counters.Moves;
  ExchangeAgain(game, *swap);
  return true;
}

bool ShowHint(Game& game) {
  if (game.ScreenState != Screen::Playing) return false;
  const std::optional<HintChoice> hint =
      ChooseHint(game.Puzzle.Board, platform::RandomInt(game.Rng, 0, kBoardCells - 1));
  if (!hint) return false;
  game.Assists.HintTile = hint->Tile;
  game.Assists.HintCell = hint->Cell;
  game.Assists.HintUntilMs = game.Assists.NowMs + kHintMs;
  ++game.Assists.Counters.Hints;
  return true;
}

void AssistsKeyboard(Game& game) {
  Assists& assists = game.Assists;
  const platform::PointerPosition at = platform::Pointer();
  if (at.x != assists.LastPointerX || at.y != assists.LastPointerY) {
    assists.Cursor.Shown = false;
    assists.LastPointerX = at.x;
    assists.LastPointerY = at.y;
    assists.LastInput = InputSource::Mouse;
  }
  NoteInputSource(assists);
  if (game.ScreenState != Screen::PuzzleSetBrowser) assists.BrowserSlot = -1;
  const Screen before = game.ScreenState;
  if (before == Screen::Playing) PlayingKeys(game);
  else if (before == Screen::PuzzleSetBrowser) BrowserKeys(game);
  else if (WaitsForConfirm(before)) ConfirmKeys(game);
  else ButtonScreenKeys(game);
  // The rest of this frame's presses were meant for the screen that is being reopened.
  if (game.ReopenRequested) return;
  // A game controller's B is Escape everywhere, its Start in Playing alone (the Start that
  // ended the preview has done its part).
  const bool playing = before == Screen::Playing && game.ScreenState == Screen::Playing;
  int escapes = platform::PadPresses(platform::PadButton::Back);
  if (playing) escapes += platform::PadPresses(platform::PadButton::Start);
  for (int i = 0; i < escapes; ++i) EscapeReleased(game);
}

bool HoverHeldByKeys(Game& game, int x, int y) {
  Assists& assists = game.Assists;
  if (!assists.KeysHoldHover) return false;
  if (assists.KeyClicking) return true;
  if (x == assists.HoldX && y == assists.HoldY) return true;
  assists.KeysHoldHover = false;
  return false;
}

void ReleaseKeyHover(Game& game) {
  game.Assists.KeysHoldHover = false;
  game.Assists.LastInput = InputSource::Mouse;
}

