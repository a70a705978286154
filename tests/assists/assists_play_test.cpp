// The assists in the shipped game through the real frame loop: undo and redo by their keys,
// the keyboard's cursor and Enter, the button screens by the keyboard, hints, the counters
// kept across leaving and continuing, and the results file they end in.
#include "assists/assists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "assists/assists_play.h"
#include "assists/hint.h"
#include "flow/screen_flow.h"
#include "flow/screen_row.h"
#include "puzzle/progress_file.h"
#include "puzzle/puzzle_play.h"
#include "screens/playing.h"
#include "shell/frame_loop.h"
#include "shell/shipped_game.h"

namespace {

using namespace sound_test;

class AssistsPlay : public ShippedGame {
 protected:
  // From the main menu into picture 0 of the first set, Playing.
  void Play() {
    Start(1);
    PlayPicture(0);
  }
  void Chord(std::initializer_list<Key> held, Key key) {
    for (Key k : held) platform::PushKey(k, true);
    TapKey(key);
    ASSERT_TRUE(Frame());
    for (Key k : held) platform::PushKey(k, false);
    ASSERT_TRUE(Frame());
  }
  // The whole chord, modifiers up again, before the frame reads the keys.
  void QuickChord(std::initializer_list<Key> held, Key key) {
    for (Key k : held) platform::PushKey(k, true);
    TapKey(key);
    for (Key k : held) platform::PushKey(k, false);
    ASSERT_TRUE(Frame());
  }
  // Sticky Keys: each modifier pressed and released in a frame of its own, then the key,
  // whose own event alone carries the latched modifiers.
  void LatchedChord(std::initializer_list<Key> latch, Key key) {
    unsigned latched = 0;
    for (Key k : latch) {
      TapKey(k);
      ASSERT_TRUE(Frame());
      latched |= k == Key::LeftShift ? platform::kModifierShift : platform::kModifierCtrl;
    }
    platform::PushKey(key, true, latched);
    platform::PushKey(key, false);
    ASSERT_TRUE(Frame());
  }
  void Swap(int a, int b) {
    ClickAt(CellCentre(a));
    ClickAt(CellCentre(b));
  }
  // Escape, Leave, Yes; then the same picture again from the browser with Continue.
  void LeaveAndContinue() {
    ASSERT_TRUE(KeysFrame({Key::Escape}));
    ClickAt(Centre(ButtonsOf(game->Views, Screen::InGameMenu), 3));
    ClickAt(Centre(ButtonsOf(game->Views, Screen::LeaveDialog), 1));
    ASSERT_EQ(game->ScreenState, Screen::MainMenu);
    ClickAt(Centre(ButtonsOf(game->Views, Screen::MainMenu), 1));
    ClickAt(browser_test::Inside(*game, 0));
    ASSERT_EQ(game->ScreenState, Screen::StartDialog);
    ClickAt(Centre(ButtonsOf(game->Views, Screen::StartDialog), 1));
    for (int i = 0; i < 300 && game->ScreenState == Screen::BoardBuildIn; ++i) Frame();
    ClickAt({game->ScreenWidth / 2, game->ScreenHeight / 2});
    ASSERT_EQ(game->ScreenState, Screen::Playing);
  }
  PictureArrangement Arrangement() { return BoardArrangement(game->Puzzle.Board); }
};

TEST_F(AssistsPlay, UndoAndRedoSequences) {
  enum Op {
    SwapAB, SwapCD, SwapEF, PickA, Undo, UndoBackspace, Redo, RedoShiftZ, Continue,
    QuickUndo, QuickRedo, QuickRedoShiftZ, LatchedUndo, LatchedRedoShiftZ, ZThenCtrl,
    RedoUndoUndoRedoInOneFrame
  };
  struct Case {
    const char* what;
    std::vector<Op> ops;
    int boardAfter;  // the board is as it was after op number boardAfter (-1: at the start)
    int moves;
    bool redoLeft;   // a further redo changes the board
  } cases[] = {
      {"undo", {SwapAB, SwapCD, Undo}, 0, 1, true},
      {"backspace", {SwapAB, SwapCD, UndoBackspace, UndoBackspace}, -1, 0, true},
      {"nothing to undo", {Undo, SwapAB, Undo, Undo}, -1, 0, true},
      {"redo", {SwapAB, SwapCD, Undo, Undo, Redo}, 2, 1, true},
      {"redo by shift", {SwapAB, SwapCD, Undo, Undo, RedoShiftZ, Redo}, 1, 2, false},
      {"nothing to redo", {SwapAB, Redo}, 0, 1, false},
      {"after a pick: the pick alone", {SwapAB, PickA, Undo}, 0, 1, false},
      {"after a pick, twice", {SwapAB, PickA, Undo, QuickUndo}, -1, 0, true},
      {"a new swap clears redo", {SwapAB, SwapCD, Undo, SwapEF, Redo}, 3, 2, false},
      {"after leave and continue", {SwapAB, Continue, Undo, SwapCD, Undo}, 1, 1, true},
      {"chords within one frame", {SwapAB, SwapCD, QuickUndo, QuickUndo, QuickRedo}, 2, 1, true},
      {"ctrl+shift+z within one frame", {SwapAB, QuickUndo, QuickRedoShiftZ}, 0, 1, false},
      {"latched ctrl", {SwapAB, SwapCD, LatchedUndo, LatchedUndo}, -1, 0, true},
      {"latched ctrl and shift", {SwapAB, Undo, LatchedRedoShiftZ}, 0, 1, false},
      {"z pressed before ctrl", {SwapAB, ZThenCtrl}, 0, 1, false},
      {"in the order pressed", {SwapAB, SwapCD, Undo, Undo, RedoUndoUndoRedoInOneFrame}, 0, 1,
       true},
  };
  Play();
  const PictureArrangement start = Arrangement();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(RestoreArrangement(game->Puzzle.Board, start));
    AssistsPictureStarted(*game, false);
    std::vector<PictureArrangement> after;
    for (Op op : c.ops) {
      switch (op) {
        case SwapAB: Swap(3, 50); break;
        case SwapCD: Swap(7, 100); break;
        case SwapEF: Swap(8, 143); break;
        case PickA: ClickAt(CellCentre(20)); break;
        case Undo: Chord({Key::LeftCtrl}, Key::Z); break;
        case UndoBackspace: ASSERT_TRUE(KeysFrame({Key::Backspace})); break;
        case Redo: Chord({Key::RightCtrl}, Key::Y); break;
        case RedoShiftZ: Chord({Key::LeftCtrl, Key::LeftShift}, Key::Z); break;
        case Continue: LeaveAndContinue(); break;
        case QuickUndo: QuickChord({Key::LeftCtrl}, Key::Z); break;
        case QuickRedo: QuickChord({Key::RightCtrl}, Key::Y); break;
        case QuickRedoShiftZ: QuickChord({Key::LeftCtrl, Key::RightShift}, Key::Z); break;
        case LatchedUndo: LatchedChord({Key::LeftCtrl}, Key::Z); break;
        case LatchedRedoShiftZ: LatchedChord({Key::LeftCtrl, Key::LeftShift}, Key::Z); break;
        case ZThenCtrl:  // Ctrl still down when the frame reads the keys, but after the Z
          TapKey(Key::Z);
          platform::PushKey(Key::LeftCtrl, true);
          ASSERT_TRUE(Frame());
          platform::PushKey(Key::LeftCtrl, false);
          ASSERT_TRUE(Frame());
          break;
        case RedoUndoUndoRedoInOneFrame:  // Ctrl held through them all
          platform::PushKey(Key::LeftCtrl, true);
          for (Key k : {Key::Y, Key::Z, Key::Z, Key::Y}) TapKey(k);
          platform::PushKey(Key::LeftCtrl, false);
          ASSERT_TRUE(Frame());
          break;
      }
      ASSERT_EQ(game->ScreenState, Screen::Playing);
      after.push_back(Arrangement());
    }
    EXPECT_EQ(game->Puzzle.Board.SelectionCount, 0);
    EXPECT_EQ(Arrangement(), c.boardAfter < 0 ? start : after[std::size_t(c.boardAfter)]);
    EXPECT_EQ(game->Assists.Counters.Moves, std::uint32_t(c.moves));
    EXPECT_EQ(game->Puzzle.Board.TilesAtHome, CountTilesAtHome(game->Puzzle.Board));
    const PictureArrangement before = Arrangement();
    Chord({Key::LeftCtrl}, Key::Y);
    EXPECT_EQ(Arrangement() != before, c.redoLeft);
  }
}

TEST_F(AssistsPlay, TheCompletingSwapIsFinal) {
  Play();
  Swap(10, 11);
  SolveByTwoClicks();
  const PictureArrangement solved = Arrangement();
  Chord({Key::LeftCtrl}, Key::Z);
  ASSERT_TRUE(KeysFrame({Key::Backspace}));
  EXPECT_EQ(game->ScreenState, Screen::Completed);
  EXPECT_EQ(Arrangement(), solved);
}

// A thousand swaps and a thousand undos: the board, the moves and the progress file written
// on leaving are those from before the swaps.
TEST_F(AssistsPlay, AThousandUndosLeaveEverythingAsBefore) {
  Play();
  Swap(0, 1);
  const PictureArrangement before = Arrangement();
  const std::uint32_t moves = game->Assists.Counters.Moves;
  platform::Rng rng;
  platform::RngSeed(rng, 7);
  for (int i = 0; i < 1000; ++i) {
    const int a = platform::RandomInt(rng, 0, 143);
    int b = platform::RandomInt(rng, 0, 142);
    if (b >= a) ++b;
    BoardClick(*game, CellCentre(a).x, CellCentre(a).y);
    BoardClick(*game, CellCentre(b).x, CellCentre(b).y);
    CommitSwap(*game);
    if (game->ScreenState != Screen::Playing) GTEST_SKIP() << "a random swap completed it";
  }
  EXPECT_EQ(game->Assists.Counters.Moves, moves + 1000);
  for (int frame = 0; frame < 100; ++frame) {
    for (int i = 0; i < 10; ++i) TapKey(Key::Backspace);
    ASSERT_TRUE(Frame());
  }
  EXPECT_EQ(Arrangement(), before);
  EXPECT_EQ(game->Assists.Counters.Moves, moves);
  ASSERT_TRUE(KeysFrame({Key::Backspace}));  // the swap before them is still there to undo
  EXPECT_NE(Arrangement(), before);
  Chord({Key::LeftCtrl}, Key::Y);

  PuzzleSet expected;
  expected.InProgress = game->PuzzleSetList.Sets[0].InProgress;
  expected.Solved = game->PuzzleSetList.Sets[0].Solved;
  expected.Arrangement = game->PuzzleSetList.Sets[0].Arrangement;
  RecordLeftPuzzle(expected, 0, before);
  ASSERT_TRUE(KeysFrame({Key::Escape}));
  ClickAt(Centre(ButtonsOf(game->Views, Screen::InGameMenu), 3));
  ClickAt(Centre(ButtonsOf(game->Views, Screen::LeaveDialog), 1));
  SaveAllProgress(*game);
  EXPECT_EQ(test::ReadBytes(saves.path + game->PuzzleSetList.Sets[0].SaveName),
            EncodeProgress(expected));
}

TEST_F(AssistsPlay, ArrowsAndEnterPickAtTheCornersAndEdges) {
  Play();
  struct Case {
    std::vector<Key> keys;
    int x, y;
  } cases[] = {
      {{Key::Up}, 0, 0},
      {std::vector<Key>(20, Key::Right), 15, 0},
      {std::vector<Key>(12, Key::Down), 15, 8},
      {std::vector<Key>(3, Key::Left), 12, 8},
      {std::vector<Key>(20, Key::Left), 0, 8},
      {{Key::Up, Key::Up}, 0, 6},
      {{Key::Right}, 1, 6},
  };
  for (const Case& c : cases) {
    for (Key key : c.keys) TapKey(key);
    ASSERT_TRUE(Frame());
    ASSERT_TRUE(game->Assists.Cursor.Shown);
    const int cell = CellIndex(c.x, c.y);
    ASSERT_TRUE(KeysFrame({Key::Return}));
    EXPECT_TRUE(game->Puzzle.Board.Cells[cell].Selected) << c.x << "," << c.y;
    ASSERT_TRUE(KeysFrame({Key::Space}));  // the same cell again unpicks it, as a click does
    EXPECT_FALSE(game->Puzzle.Board.Cells[cell].Selected);
  }
  // A pick and a swap by the keyboard alone, with the sound a click's swap makes.
  const PictureArrangement before = Arrangement();
  ASSERT_TRUE(KeysFrame({Key::Return}));
  ASSERT_TRUE(KeysFrame({Key::Down}));
  ASSERT_TRUE(KeysFrame({Key::Return}));
  ASSERT_TRUE(Frame());  // the swap of two picks is made in the frame after, as for clicks
  EXPECT_EQ(game->Puzzle.Board.Cells[CellIndex(1, 6)].Home, before[CellIndex(1, 7)]);
  EXPECT_EQ(game->Puzzle.Board.Cells[CellIndex(1, 7)].Home, before[CellIndex(1, 6)]);
  EXPECT_EQ(game->Assists.Counters.Moves, 1u);
  // The mouse hides the cursor; the next arrow shows it where it was.
  MoveTo({5, 5});
  ASSERT_TRUE(Frame());
  EXPECT_FALSE(game->Assists.Cursor.Shown);
  ASSERT_TRUE(KeysFrame({Key::Left}));
  EXPECT_TRUE(game->Assists.Cursor.Shown);
  EXPECT_EQ(game->Assists.Cursor.At.x, 1);
  EXPECT_EQ(game->Assists.Cursor.At.y, 7);
}

// Enter on each button screen presses the highlighted button, the pointer standing still
// outside every button.
TEST_F(AssistsPlay, EnterPressesTheHighlightedButtonOnEveryButtonScreen) {
  Start(1);
  MoveTo({1, 1});
  ASSERT_TRUE(Frame());
  struct Step {
    std::vector<Key> keys;
    Screen to;
  } steps[] = {
      {{Key::Down, Key::Down, Key::Down, Key::Return}, Screen::HelpScreen},
      {{Key::Down, Key::Return}, Screen::MainMenu},
      {{Key::Up, Key::Up, Key::Return}, Screen::CreditsScreen},
      {{Key::Up, Key::Return}, Screen::MainMenu},
      {{Key::Up, Key::Return}, Screen::QuitDialog},
      {{Key::Down, Key::Down, Key::Return}, Screen::MainMenu},
  };
  for (const Step& step : steps) {
    for (Key key : step.keys) TapKey(key);
    ASSERT_TRUE(Frame());
    ASSERT_TRUE(Frame());  // the still pointer's hover leaves the keyboard's highlight be
    EXPECT_EQ(game->ScreenState, step.to);
  }
  // Settings: Down to the music row and Enter switches it in the edited copy; Up from none is
  // Cancel.
  ASSERT_TRUE(KeysFrame({Key::Down, Key::Down, Key::Return}));
  ASSERT_EQ(game->ScreenState, Screen::SettingsScreen);
  ASSERT_TRUE(KeysFrame({Key::Down, Key::Down}));
  EXPECT_EQ(HoverOf(game->Ui, Screen::SettingsScreen), 2);
  const int music = game->EditedSettings.Music;
  ASSERT_TRUE(KeysFrame({Key::Return}));
  EXPECT_EQ(game->EditedSettings.Music, 1 - music);
  ASSERT_TRUE(KeysFrame({Key::Up, Key::Up, Key::Up, Key::Up, Key::Up, Key::Up}));
  // Round past the first row: 1, 7, 6, 5 (windowed), 4, 3.
  EXPECT_EQ(HoverOf(game->Ui, Screen::SettingsScreen), 3);
  ASSERT_TRUE(KeysFrame({Key::Up, Key::Up, Key::Up, Key::Return}));
  EXPECT_EQ(game->ScreenState, Screen::MainMenu);
  EXPECT_EQ(game->Settings.Music, music);
  // The browser: the first arrow highlights the first picture, Right the one beside it, Left
  // back, and Enter starts it.
  ASSERT_TRUE(KeysFrame({Key::Down, Key::Return}));
  ASSERT_EQ(game->ScreenState, Screen::PuzzleSetBrowser);
  ASSERT_TRUE(KeysFrame({Key::Right}));
  EXPECT_EQ(game->Assists.BrowserSlot, 0);
  ASSERT_TRUE(KeysFrame({Key::Right}));
  const BrowserHitEntry* cells = game->Layout.BrowserHitTable;
  const BrowserHitEntry& beside = cells[game->Assists.BrowserSlot];
  EXPECT_GT(beside.Left, cells[0].Right);
  EXPECT_LT(beside.Top, cells[0].Bottom);
  EXPECT_GT(beside.Bottom, cells[0].Top);
  ASSERT_TRUE(KeysFrame({Key::Left, Key::Return}));
  EXPECT_EQ(game->ScreenState, Screen::BoardBuildIn);
  EXPECT_EQ(game->Puzzle.CurrentPicture, 0);
  for (int i = 0; i < 300 && game->ScreenState == Screen::BoardBuildIn; ++i) Frame();
  ClickAt({game->ScreenWidth / 2, game->ScreenHeight / 2});
  ASSERT_EQ(game->ScreenState, Screen::Playing);
  ASSERT_TRUE(KeysFrame({Key::Escape}));
  ASSERT_EQ(game->ScreenState, Screen::InGameMenu);
  MoveTo({1, 1});
  ASSERT_TRUE(Frame());
  ASSERT_TRUE(KeysFrame({Key::Down, Key::Return}));  // Continue
  EXPECT_EQ(game->ScreenState, Screen::Playing);
  ASSERT_TRUE(KeysFrame({Key::Escape}));
  ASSERT_TRUE(KeysFrame({Key::Up, Key::Return}));  // Leave
  ASSERT_EQ(game->ScreenState, Screen::LeaveDialog);
  ASSERT_TRUE(KeysFrame({Key::Down, Key::Down, Key::Return}));  // No
  ASSERT_EQ(game->ScreenState, Screen::InGameMenu);
  ASSERT_TRUE(KeysFrame({Key::Up, Key::Return}));
  ASSERT_TRUE(KeysFrame({Key::Down, Key::Return}));  // Yes
  EXPECT_EQ(game->ScreenState, Screen::MainMenu);
  // The start dialog: Continue plays the picture left.
  ClickAt(Centre(ButtonsOf(game->Views, Screen::MainMenu), 1));
  ClickAt(browser_test::Inside(*game, 0));
  ASSERT_EQ(game->ScreenState, Screen::StartDialog);
  MoveTo({1, 1});
  ASSERT_TRUE(Frame());
  ASSERT_TRUE(KeysFrame({Key::Down, Key::Return}));
  EXPECT_EQ(game->ScreenState, Screen::BoardBuildIn);
}

TEST_F(AssistsPlay, HintsMarkATileNotHomeForTwoSecondsAndAreCounted) {
  Play();
  ASSERT_TRUE(KeysFrame({Key::T}));
  const Assists& a = game->Assists;
  ASSERT_GE(a.HintTile, 0);
  EXPECT_FALSE(CellShowsHome(game->Puzzle.Board, a.HintTile));
  EXPECT_EQ(int(game->Puzzle.Board.Cells[a.HintTile].Home), a.HintCell);
  EXPECT_EQ(a.Counters.Hints, 1u);
  AssistsFrame(*game, true, a.HintUntilMs - 1);
  EXPECT_GE(a.HintTile, 0);
  AssistsFrame(*game, true, a.HintUntilMs);
  EXPECT_EQ(a.HintTile, -1);
  ASSERT_TRUE(KeysFrame({Key::T}));
  EXPECT_EQ(a.Counters.Hints, 2u);
  // The hinted swap made: the hint is over at once.
  const int tile = a.HintTile, cell = a.HintCell;
  Swap(tile, cell);
  EXPECT_EQ(a.HintTile, -1);
  EXPECT_TRUE(CellShowsHome(game->Puzzle.Board, cell));
}

// Moves, time and hints are kept when the picture is left, come back when it is continued,
// and a completion enters the bests; the results file takes them when the progress files are
// written, never during play.
TEST_F(AssistsPlay, CountersKeptAcrossLeaveAndContinueAndBestsAtCompletion) {
  Play();
  Swap(3, 4);
  Swap(5, 6);
  ASSERT_TRUE(KeysFrame({Key::T}));
  game->Assists.Clock.CountedMs = 61000;
  LeaveAndContinue();
  EXPECT_EQ(game->Assists.Counters.Moves, 2u);
  EXPECT_EQ(game->Assists.Counters.Hints, 1u);
  EXPECT_GE(PlayedMs(game->Assists), 61000u);
  const std::string path = saves.path + ResultsNameFor(game->PuzzleSetList.Sets[0].SaveName);
  EXPECT_EQ(ReadResultsFile(path).Outcome, ResultsRead::Missing) << "written during play";
  SaveAllProgress(*game);
  ResultsFileRead read = ReadResultsFile(path);
  ASSERT_EQ(read.Outcome, ResultsRead::Read);
  EXPECT_EQ(read.Results[0].Current.Moves, 2u);
  EXPECT_EQ(read.Results[0].Current.Hints, 1u);
  EXPECT_GE(read.Results[0].Current.TimeMs, 61000u);

  SolveByTwoClicks();
  EXPECT_EQ(ReadResultsFile(path).Results[0].FewestMoves, 0u) << "written at completion";
  SaveAllProgress(*game);
  read = ReadResultsFile(path);
  ASSERT_EQ(read.Outcome, ResultsRead::Read);
  EXPECT_EQ(read.Results[0].FewestMoves, 3u);
  EXPECT_GE(read.Results[0].BestTimeMs, 61000u);
  EXPECT_EQ(read.Results[0].Current, PictureCounters{});
  EXPECT_TRUE(game->Assists.LastBests.Time);
  EXPECT_TRUE(game->Assists.LastBests.Moves);
}

TEST_F(AssistsPlay, ADamagedResultsFileIsIgnoredAndAnUnreadableOneKept) {
  Start(1);
  const std::string path = saves.path + ResultsNameFor(game->PuzzleSetList.Sets[0].SaveName);
  test::WriteBytes(path, test::Bytes("not a results file"));
  PlayPicture(0);
  EXPECT_EQ(game->Assists.Counters, PictureCounters{});
  Swap(3, 4);
  ASSERT_TRUE(KeysFrame({Key::Escape}));
  ClickAt(Centre(ButtonsOf(game->Views, Screen::InGameMenu), 3));
  ClickAt(Centre(ButtonsOf(game->Views, Screen::LeaveDialog), 1));
  SaveAllProgress(*game);
  EXPECT_EQ(ReadResultsFile(path).Results[0].Current.Moves, 1u);  // replaced by a whole one

  game->Assists.Results.clear();
  static std::string unreadable;
  unreadable = path;
  platform::SetReadFault([](const std::string& p) { return p == unreadable; });
  const std::vector<std::uint8_t> kept = test::ReadBytes(path);
  PlayPicture(1);
  Swap(3, 4);
  ASSERT_TRUE(KeysFrame({Key::Escape}));
  ClickAt(Centre(ButtonsOf(game->Views, Screen::InGameMenu), 3));
  ClickAt(Centre(ButtonsOf(game->Views, Screen::LeaveDialog), 1));
  SaveAllProgress(*game);
  platform::SetReadFault(nullptr);
  EXPECT_EQ(test::ReadBytes(path), kept);
  EXPECT_EQ(game->ScreenState, Screen::MainMenu);
}

// The time counted: only Playing with the window active, across the preview, the in-game menu
// and inactive frames, frame by frame.
TEST_F(AssistsPlay, TimeCountsOnlyWhilePlayingAndActive) {
  Play();
  Game& g = *game;
  ClockReset(g.Assists.Clock, 0);
  std::uint64_t now = 100000;
  std::uint64_t played = 0;
  auto frames = [&](int count, bool active) {
    for (int i = 0; i < count; ++i) {
      const bool counts = active && g.ScreenState == Screen::Playing;
      AssistsFrame(g, active, now);
      now += 17;
      if (counts) played += 17;
    }
  };
  frames(60, true);
  MiddleClick(g);  // the preview
  ASSERT_EQ(g.ScreenState, Screen::PicturePreview);
  frames(60, true);
  MiddleClick(g);
  frames(30, true);
  EscapeReleased(g);  // the in-game menu
  ASSERT_EQ(g.ScreenState, Screen::InGameMenu);
  frames(60, true);
  EscapeReleased(g);
  frames(30, true);
  frames(60, false);  // inactive
  frames(30, true);
  AssistsFrame(g, true, now);
  EXPECT_EQ(g.Assists.Clock.CountedMs, played);
  EXPECT_EQ(played, 150u * 17u);
}

}  // namespace

namespace {

// A software game controller plugged in while the game runs plays a swap with the D-pad and A,
// leaves the picture with Start and the menus' buttons, repeats a held stick, and is gone
// when unplugged.
TEST_F(AssistsPlay, AVirtualGamepadPlaysASwapAndLeavesThePicture) {
  using platform::PadButton;
  if (!platform::PadsSupported()) GTEST_SKIP() << "this build's SDL has no game controllers";
  Play();
  const int pad = platform::VirtualPadAttach();
  ASSERT_GE(pad, 0) << "SDL has no virtual joystick";
  for (int i = 0; i < 10 && platform::PadCount() == 0; ++i) ASSERT_TRUE(Frame());
  ASSERT_EQ(platform::PadCount(), 1);
  auto tap = [&](PadButton button) {
    platform::VirtualPadButton(pad, button, true);
    ASSERT_TRUE(Frame());
    platform::VirtualPadButton(pad, button, false);
    ASSERT_TRUE(Frame());
  };
  MoveTo({1, 1});  // the pointer off every button: the menus' highlight is the pad's alone
  ASSERT_TRUE(Frame());
  const PictureArrangement before = Arrangement();
  tap(PadButton::Right);  // shows the cursor on the top-left cell
  tap(PadButton::Right);
  tap(PadButton::Accept);
  EXPECT_TRUE(game->Puzzle.Board.Cells[CellIndex(1, 0)].Selected);
  tap(PadButton::Down);
  tap(PadButton::Accept);
  ASSERT_TRUE(Frame());
  EXPECT_EQ(game->Puzzle.Board.Cells[CellIndex(1, 0)].Home, before[CellIndex(1, 1)]);
  EXPECT_EQ(game->Puzzle.Board.Cells[CellIndex(1, 1)].Home, before[CellIndex(1, 0)]);
  EXPECT_EQ(game->Assists.Counters.Moves, 1u);

  tap(PadButton::Start);
  ASSERT_EQ(game->ScreenState, Screen::InGameMenu);
  tap(PadButton::Back);  // B: Escape, back to the board
  ASSERT_EQ(game->ScreenState, Screen::Playing);
  tap(PadButton::Start);
  tap(PadButton::Up);  // the last button: Leave
  tap(PadButton::Accept);
  ASSERT_EQ(game->ScreenState, Screen::LeaveDialog);
  tap(PadButton::Down);  // Yes
  tap(PadButton::Accept);
  ASSERT_EQ(game->ScreenState, Screen::MainMenu);
  EXPECT_EQ(game->PuzzleSetList.Sets[0].InProgress[0], 1);
  EXPECT_EQ(game->PuzzleSetList.Sets[0].Arrangement[0], Arrangement());

  // The stick held down: one press at once, then repeats after the delay.
  const int hover = HoverOf(game->Ui, Screen::MainMenu);
  platform::VirtualPadStick(pad, 0, 30000);
  ASSERT_TRUE(Frame());
  EXPECT_EQ(HoverOf(game->Ui, Screen::MainMenu), hover % 5 + 1);
  const std::uint64_t until =
      platform::ClockMilliseconds() + platform::kPadRepeatDelayMs + 3 * platform::kPadRepeatMs;
  int moves = 1;
  int last = HoverOf(game->Ui, Screen::MainMenu);
  while (platform::ClockMilliseconds() < until) {
    ASSERT_TRUE(Frame());
    if (HoverOf(game->Ui, Screen::MainMenu) != last)
      ++moves, last = HoverOf(game->Ui, Screen::MainMenu);
    platform::SleepMilliseconds(5);
  }
  platform::VirtualPadStick(pad, 0, 0);
  ASSERT_TRUE(Frame());
  EXPECT_GE(moves, 3);
  EXPECT_LE(moves, 5);

  platform::VirtualPadDetach(pad);
  for (int i = 0; i < 10 && platform::PadCount() != 0; ++i) ASSERT_TRUE(Frame());
  EXPECT_EQ(platform::PadCount(), 0);
}

}  // namespace

namespace {

// Every board screen drawn once before the assists were touched and again after a player used
// them all and switched them off: the same pixels. With them on, the board is not the same.
TEST_F(AssistsPlay, SwitchedOffAfterUseTheyLeaveNoPixelBehind) {
  Play();
  MoveTo({1, 1});
  ASSERT_TRUE(Frame());
  const Screen states[] = {Screen::Playing, Screen::PicturePreview, Screen::InGameMenu,
                           Screen::LeaveDialog, Screen::Completed};
  auto drawAll = [&] {
    std::vector<platform::Image> frames;
    const Screen was = game->ScreenState;
    for (Screen state : states) {
      game->ScreenState = state;
      DrawScreen(*game, game->DrawState);
      platform::Image frame;
      EXPECT_TRUE(platform::ScreenGrab(frame));
      frames.push_back(std::move(frame));
    }
    game->ScreenState = was;
    return frames;
  };
  const std::vector<platform::Image> before = drawAll();

  ASSERT_TRUE(KeysFrame({Key::A}));
  ASSERT_TRUE(KeysFrame({Key::T}));
  ASSERT_TRUE(KeysFrame({Key::Right}));
  ASSERT_TRUE(KeysFrame({Key::Right}));
  ASSERT_TRUE(KeysFrame({Key::Return}));
  ASSERT_TRUE(KeysFrame({Key::Down}));
  ASSERT_TRUE(KeysFrame({Key::Return}));
  ASSERT_TRUE(Frame());
  ASSERT_EQ(game->Assists.Counters.Moves, 1u);
  game->ScreenState = Screen::Playing;
  DrawScreen(*game, game->DrawState);
  platform::Image on;
  ASSERT_TRUE(platform::ScreenGrab(on));
  ASSERT_TRUE(KeysFrame({Key::Backspace}));
  EXPECT_NE(on.rgba, before[0].rgba);

  ASSERT_TRUE(KeysFrame({Key::A}));
  MoveTo({2, 2});  // the mouse hides the cursor
  ASSERT_TRUE(Frame());
  AssistsFrame(*game, true, game->Assists.HintUntilMs);  // the hint's two seconds are over
  const std::vector<platform::Image> after = drawAll();
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(after[i].width, before[i].width);
    EXPECT_TRUE(after[i].rgba == before[i].rgba) << "ScreenState " << int(states[i]);
  }
}

}  // namespace

namespace {

// The preview after the build-in and the completed picture wait for a click anywhere: Enter,
// Space, keypad Enter and a controller's A and Start give it, without the click sound, and the
// Start that ends the preview does not go on to open the in-game menu.
TEST_F(AssistsPlay, ConfirmKeysEndThePreviewAndTheCompletedPicture) {
  using platform::PadButton;
  Start(1);
  const int pad = platform::PadsSupported() ? platform::VirtualPadAttach() : -1;
  for (int i = 0; i < 10 && pad >= 0 && platform::PadCount() == 0; ++i) ASSERT_TRUE(Frame());
  struct Case {
    const char* name;
    Key key;
    bool onPad;
    PadButton button;
  } cases[] = {
      {"Enter", Key::Return, false, {}},
      {"Space", Key::Space, false, {}},
      {"keypad Enter", Key::KeypadEnter, false, {}},
      {"controller A", {}, true, PadButton::Accept},
      {"controller Start", {}, true, PadButton::Start},
  };
  auto confirm = [&](const Case& c) {
    if (c.onPad) {
      platform::VirtualPadButton(pad, c.button, true);
      ASSERT_TRUE(Frame());
      platform::VirtualPadButton(pad, c.button, false);
    } else {
      TapKey(c.key);
    }
    ASSERT_TRUE(Frame());
  };
  int picture = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.onPad && platform::PadCount() == 0) {
      ADD_FAILURE() << "no virtual game controller in this build's SDL";
      continue;
    }
    ClickAt(Centre(ButtonsOf(game->Views, Screen::MainMenu), 1));
    ClickAt(browser_test::Inside(*game, picture++));
    ASSERT_EQ(game->ScreenState, Screen::BoardBuildIn);
    for (int i = 0; i < 300 && game->ScreenState == Screen::BoardBuildIn; ++i) ASSERT_TRUE(Frame());
    ASSERT_EQ(game->ScreenState, Screen::PicturePreview);
    clickSounds.Reset();
    confirm(c);
    EXPECT_EQ(game->ScreenState, Screen::Playing);
    ASSERT_TRUE(Frame());
    EXPECT_EQ(game->ScreenState, Screen::Playing);
    SolveByTwoClicks();
    clickSounds.Reset();
    confirm(c);
    EXPECT_EQ(game->ScreenState, Screen::MainMenu);
    EXPECT_EQ(clickSounds(), 0);
  }
  if (pad >= 0) platform::VirtualPadDetach(pad);
}

// The controls panel under the preview says how to begin in the terms of the input the player
// used last: a key, a controller's button, or the mouse again. Only the panel changes.
TEST_F(AssistsPlay, TheControlsPanelNamesTheWayToBeginOfTheLastInput) {
  using platform::PadButton;
  if (!platform::PadsSupported()) GTEST_SKIP() << "this build's SDL has no game controllers";
  Start(1);
  const int pad = platform::VirtualPadAttach();
  ASSERT_GE(pad, 0) << "SDL has no virtual joystick";
  for (int i = 0; i < 10 && platform::PadCount() == 0; ++i) ASSERT_TRUE(Frame());
  ClickAt(Centre(ButtonsOf(game->Views, Screen::MainMenu), 1));
  ClickAt(browser_test::Inside(*game, 0));
  for (int i = 0; i < 300 && game->ScreenState == Screen::BoardBuildIn; ++i) ASSERT_TRUE(Frame());
  ASSERT_EQ(game->ScreenState, Screen::PicturePreview);
  auto shown = [&] {
    DrawScreen(*game, game->DrawState);
    platform::Image frame;
    EXPECT_TRUE(platform::ScreenGrab(frame));
    return frame;
  };
  // Where two frames differ, each pixel inside the panel; how many differ.
  const PanelPlace panel = game->Views.ControlsPanel;
  const platform::Sprite* art = AssetSprite(*game, ControlsPanelSprite);
  ASSERT_NE(art, nullptr);
  const int right = panel.X + platform::SpriteDisplayWidth(*art);
  const int bottom = panel.Y + platform::SpriteDisplayHeight(*art);
  auto changed = [&](const platform::Image& a, const platform::Image& b) {
    int count = 0;
    for (int y = 0; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x) {
        const std::size_t p = (std::size_t(y) * std::size_t(a.width) + std::size_t(x)) * 4;
        if (std::equal(&a.rgba[p], &a.rgba[p + 4], &b.rgba[p])) continue;
        ++count;
        EXPECT_TRUE(x >= panel.X && x < right && y >= panel.Y && y < bottom)
            << "a change outside the controls panel at " << x << ", " << y;
      }
    return count;
  };
  const platform::Image byMouse = shown();
  ASSERT_TRUE(KeysFrame({Key::LeftShift}));  // a key that does nothing here
  EXPECT_EQ(game->ScreenState, Screen::PicturePreview);
  const platform::Image byKeys = shown();
  platform::VirtualPadButton(pad, PadButton::Up, true);
  ASSERT_TRUE(Frame());
  platform::VirtualPadButton(pad, PadButton::Up, false);
  ASSERT_TRUE(Frame());
  EXPECT_EQ(game->ScreenState, Screen::PicturePreview);
  const platform::Image byPad = shown();
  MoveTo({5, 5});
  ASSERT_TRUE(Frame());
  const platform::Image byMouseAgain = shown();
  EXPECT_GT(changed(byMouse, byKeys), 100);
  EXPECT_GT(changed(byMouse, byPad), 100);
  EXPECT_GT(changed(byKeys, byPad), 100);
  EXPECT_EQ(changed(byMouse, byMouseAgain), 0);
  platform::VirtualPadDetach(pad);
}

}  // namespace
