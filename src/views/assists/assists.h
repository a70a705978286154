// Play that helps when asked: undo and redo, the keyboard's cursor over the board and its
// highlight on the button screens, hints, the marks of tiles at home, and the moves, time and
// hints of each picture with its best results (a results file per set, beside its progress).
// A player who never presses their keys meets none of it: the screens draw nothing more and
// the settings and progress files stay as they are. This is its record, its results and its
// drawing; what the keys and the puzzle's events do is the flow's (assists/assists_play.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "assists/board_cursor.h"
#include "assists/play_clock.h"
#include "assists/results_file.h"
#include "assists/swap_history.h"
#include "platform/sprite.h"
#include "puzzle/board.h"

struct Game;

inline constexpr std::uint64_t kHintMs = 2000;
inline constexpr std::uint64_t kArrivalFlashMs = 400;
// The info line's least height and its text's margin to the sides in natural units, shown at
// LayoutWidth / 3840 of their size as the panels' texts are; its text is BodyFont's. Accents
// over capitals make it taller by as much as they rise above the font's box.
inline constexpr int kInfoHeight = 56;
inline constexpr int kInfoPadding = 16;

struct KeptResults {
  std::string SaveName;  // of the set they belong to
  SetResults Results{};
  bool Unreadable = false;  // there but could not be read: never written over
};

// Where the player's last input came from: the controls panel says how to begin in its terms.
enum class InputSource { Mouse, Keys, Pad };

struct Assists {
  bool On = false;  // the marks and the info line (the A key)
  std::uint64_t NowMs = 0;  // the clock at the current frame
  SwapHistory History;
  PictureCounters Counters;  // moves and hints of the running picture; time is Clock's
  PlayClock Clock;
  BoardCursor Cursor;
  // The keys moved a button screen's highlight while the pointer stood at HoldX, HoldY: the
  // pointer's hover leaves it until the pointer moves or clicks.
  bool KeysHoldHover = false;
  bool KeyClicking = false;
  int HoldX = -1, HoldY = -1;
  int LastPointerX = -1, LastPointerY = -1;
  int BrowserSlot = -1;  // the browser's entry the keys highlight, -1 none
  InputSource LastInput = InputSource::Mouse;
  int HintTile = -1, HintCell = -1;
  std::uint64_t HintUntilMs = 0;
  std::array<std::uint64_t, kBoardCells> ArrivedMs{};  // when each cell's tile came home
  NewBests LastBests;  // of the last completed picture
  std::vector<KeptResults> Results;  // the sets whose results were read in this run
};

// What the assists draw over the board of the current screen, as its row in the table of
// screens says (the views do not read the table: DrawScreen hands it over in the DrawState).
enum class AssistsShown {
  None,
  Play,       // the marks (home, hint, cursor) and, when they are on, the info line
  Completed,  // when they are on, the info line with the picture's new bests
};

// What the assists' drawing makes as it draws (held in the DrawState, screens/draw_state.h):
// the marks of the tile size they were made for, the browser's slot frame and the info line as
// last drawn, made again when its text changes.
struct AssistMarks {
  int MarkSize = 0;
  platform::SpriteHandle CursorMark, HintMark, HomeMark;
  platform::SpriteHandle SlotMark;  // around the browser's highlighted slot
  std::string InfoText;
  int InfoLayoutWidth = 0;
  platform::SpriteHandle InfoSprite;
};

// The results of a set, read from SaveTo the first time they are asked for.
KeptResults& ResultsOfSet(Game& game, const std::string& saveName);
// The results of the current picture; nothing without a current set.
PictureResults* CurrentPictureResults(Game& game);
// The same when they were read already (a start reads them); nothing otherwise.
const PictureResults* KnownPictureResults(const Game& game);
std::uint32_t PlayedMs(const Assists& assists);
// The running picture's counters with the time played.
PictureCounters CountersNow(const Assists& assists);

// End of the board's drawing: the marks and the info line, as much of them as `shown` says.
void DrawAssists(const Game& game, AssistMarks& marks, AssistsShown shown);
// End of the browser's drawing: the frame of the slot the keys highlight.
void DrawBrowserAssists(const Game& game, AssistMarks& marks);
// The info line's sprite for a text, White on ButtonNavy, at its display size; nothing for an
// empty text.
platform::SpriteHandle MakeInfoSprite(const Game& game, const std::string& text);
// The info line in the current language.
std::string InfoLineOf(const Game& game, const PictureCounters& now, const PictureResults& results,
                       const NewBests* bests);
