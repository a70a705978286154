/*
 * Draws the marks over the board, the info line and the browser's slot frame, and keeps the
 * results that feed the line. Drawing leaves Game constant: sprites are made on demand into
 * AssistMarks and reused until a size or the text changes. DrawAssists chooses the marks from the
 * Assists record; the line's text comes from the counters, the clock and results already in
 * memory. ResultsOfSet reads them from disk, which the drawing never does, so a set's bests reach
 * the line only after it has been called for that set.
 */
#include "assists/assists.h"

#include <algorithm>
#include <limits>

#include "assists/hint.h"
#include "assists/info_line.h"
#include "assets/assets.h"
#include "localisation/texts.h"
#include "platform/screen.h"
#include "puzzle/puzzle_set.h"
#include "screens/colours.h"
#include "screens/text_drawing.h"
#include "shell/game.h"

namespace {

// The inner ring starts where the outer one ends, half as thick but at least 1 pixel. Size 100
// with width 5 gives outer pixels 0 to 4 and inner pixels 5 and 6 on each side. The middle stays
// as SpriteCreate made it.
platform::SpriteHandle FrameMark(int size, int width, platform::Rgb outer, platform::Rgb inner) {
  platform::SpriteHandle mark = platform::SpriteCreate(size, size);
  if (!mark) return mark;
  auto ring = [&](int at, int thickness, platform::Rgb colour) {
    const int span = size - 2 * at;
    platform::SpriteFillRect(*mark, at, at, span, thickness, colour);
    platform::SpriteFillRect(*mark, at, size - at - thickness, span, thickness, colour);
    platform::SpriteFillRect(*mark, at, at, thickness, span, colour);
    platform::SpriteFillRect(*mark, size - at - thickness, at, thickness, span, colour);
  };
  ring(0, width, outer);
  ring(width, std::max(1, width / 2), inner);
  return mark;
}

// A small square in the cell's bottom-right corner: seen when looked for, never in the way.
platform::SpriteHandle HomeMark(int size) {
  // For size 96 the side is 12 and the inset 4: navy covers pixels 80 to 91 both ways and white 81
  // to 90, which leaves a navy edge one pixel wide. The least side of 4 keeps a white centre of 2
  // pixels on small tiles.
  const int side = std::max(4, size / 8);
  const int inset = std::max(2, size / 24);
  platform::SpriteHandle mark = platform::SpriteCreate(size, size);
  if (!mark) return mark;
  platform::SpriteFillRect(*mark, size - inset - side, size - inset - side, side, side, ButtonNavy);
  platform::SpriteFillRect(*mark, size - inset - side + 1, size - inset - side + 1, side - 2,
                           side - 2, White);
  return mark;
}

void MakeMarks(const Game& game, AssistMarks& marks) {
  const int size = game.Layout.TileSize;
  // The three marks are made together, so one size serves them all. A null cursor mark makes the
  // next call try again at the same size.
  if (marks.MarkSize == size && marks.CursorMark) return;
  const int width = std::max(2, size / 20);
  marks.CursorMark = FrameMark(size, width, White, ButtonNavy);
  marks.HintMark = FrameMark(size, width, AccentOrange, White);
  marks.HomeMark = HomeMark(size);
  for (platform::SpriteHandle* mark : {&marks.CursorMark, &marks.HintMark, &marks.HomeMark})
    if (*mark) platform::ScreenPrepareSprite(**mark);
  marks.MarkSize = size;
}

void DrawMarkAt(const Game& game, const platform::SpriteHandle& mark, int cell) {
  const CellRect rect = CellRectOf(game.Puzzle.View.Place, cell);
  if (mark) platform::ScreenDisplaySprite(*mark, rect.Left, rect.Top, platform::Blend::Alpha);
}

// Results not read yet count as empty ones, so this can run at every drawing without waiting for a
// file.
std::string CurrentInfoText(const Game& game, bool withBests) {
  const PictureResults* results = KnownPictureResults(game);
  return InfoLineOf(game, CountersNow(game.Assists), results ? *results : PictureResults{},
                    withBests ? &game.Assists.LastBests : nullptr);
}

// The cells the player is looking at or about to act on, which the info line must not cover.
std::vector<int> NeededCells(const Game& game) {
  const Assists& assists = game.Assists;
  const Board& board = game.Puzzle.Board;
  std::vector<int> cells;
  cells.push_back(HitCell(game.Puzzle.View.Place, assists.LastPointerX, assists.LastPointerY));
  if (assists.Cursor.Shown) cells.push_back(CellIndex(assists.Cursor.At.x, assists.Cursor.At.y));
  if (board.SelectionCount >= 1)
    cells.push_back(CellIndex(board.FirstSelection.x, board.FirstSelection.y));
  if (board.SelectionCount >= 2)
    cells.push_back(CellIndex(board.SecondSelection.x, board.SecondSelection.y));
  // Added without a test, so the list can hold -1, the value both start with, and not only cells
  // of the board.
  cells.push_back(assists.HintTile);
  cells.push_back(assists.HintCell);
  return cells;
}

// One line in a bottom corner, as wide as its text: the least of the picture covered.
void DrawInfoLine(const Game& game, AssistMarks& marks, bool withBests) {
  const Assists& assists = game.Assists;
  const std::string text = CurrentInfoText(game, withBests);
  const int layoutWidth = game.Layout.LayoutWidth;
  // The text holds everything that changes the pixels, and the layout width sets the display size,
  // so these two decide whether the sprite is still right. A null sprite is tried again at each
  // drawing.
  if (text != marks.InfoText || layoutWidth != marks.InfoLayoutWidth || !marks.InfoSprite) {
    marks.InfoText = text;
    marks.InfoLayoutWidth = layoutWidth;
    marks.InfoSprite = MakeInfoSprite(game, text);
    if (marks.InfoSprite) platform::ScreenPrepareSprite(*marks.InfoSprite);
  }
  if (!marks.InfoSprite) return;
  const InfoLineSpot spot{game.ScreenWidth, game.ScreenHeight,
                          platform::SpriteDisplayWidth(*marks.InfoSprite),
                          platform::SpriteDisplayHeight(*marks.InfoSprite)};
  const InfoCorner corner = InfoLineCorner(spot, game.Puzzle.View.Place, NeededCells(game),
                                           assists.LastPointerX, assists.LastPointerY);
  // Placed by the display size, not the natural one: a line shown 300 wide on a screen of 1920
  // starts at 0 or at 1620.
  const int x = corner == InfoCorner::Left ? 0 : spot.ScreenWidth - spot.Width;
  platform::ScreenDisplaySprite(*marks.InfoSprite, x, spot.ScreenHeight - spot.Height,
                                platform::Blend::Opaque);
}

}  // namespace

// Works on a copy, so the clock's time replaces TimeMs there and the stored counters stay as they
// are.
PictureCounters CountersNow(const Assists& assists) {
  PictureCounters counters = assists.Counters;
  counters.TimeMs = PlayedMs(assists);
  return counters;
}

// A set gets its entry at the first request whatever the read gave, so a missing or damaged file
// means empty results from then on and is not read or logged again. The reference points into a
// vector that grows here: a request for another set can move the entries, so do not hold it across
// calls.
KeptResults& ResultsOfSet(Game& game, const std::string& saveName) {
  for (KeptResults& kept : game.Assists.Results)
    if (kept.SaveName == saveName) return kept;
  KeptResults kept;
  kept.SaveName = saveName;
  const std::string name = ResultsNameFor(saveName);
  const ResultsFileRead read = ReadResultsFile(game.SaveTo + name);
  switch (read.Outcome) {
    case ResultsRead::Read: kept.Results = read.Results; break;
    case ResultsRead::Damaged:
      LogEntry(game.Log, "Reading results (" + name + "):", "damaged, ignored");
      break;
    case ResultsRead::Unreadable:
      LogEntry(game.Log, "Reading results (" + name + "):", "could not be read, kept");
      // The results stay empty, as after a damaged file, but only this outcome sets the flag, so
      // the two can be told apart later.
      kept.Unreadable = true;
      break;
    case ResultsRead::Missing: break;
  }
  game.Assists.Results.push_back(std::move(kept));
  return game.Assists.Results.back();
}

// The picture's range is tested before ResultsOfSet, so a number outside the table neither reads a
// file nor indexes the array. The pointer lasts no longer than the reference ResultsOfSet returns.
PictureResults* CurrentPictureResults(Game& game) {
  PuzzleSet* set = CurrentSet(game.PuzzleSetList);
  if (!set || game.Puzzle.CurrentPicture < 0 || game.Puzzle.CurrentPicture >= kResultsPictureCount)
    return nullptr;
  return &ResultsOfSet(game, set->SaveName).Results[std::size_t(game.Puzzle.CurrentPicture)];
}

const PictureResults* KnownPictureResults(const Game& game) {
  const PuzzleSet* set = CurrentSet(game.PuzzleSetList);
  const int picture = game.Puzzle.CurrentPicture;
  if (!set || picture < 0 || picture >= kResultsPictureCount) return nullptr;
  for (const KeptResults& kept : game.Assists.Results)
    if (kept.SaveName == set->SaveName) return &kept.Results[std::size_t(picture)];
  return nullptr;
}

// The count is held at 4294967295 ms, about 49.7 days; a plain cast would wrap a longer time round
// to a small one.
std::uint32_t PlayedMs(const Assists& assists) {
  return std::uint32_t(
      std::min<std::uint64_t>(assists.Clock.CountedMs, std::numeric_limits<std::uint32_t>::max()));
}

// What is drawn later lies on top: home marks, then the hint's two, then the cursor, and the info
// line last. Hint and cursor show even when On is false; the home marks and the line need it.
void DrawAssists(const Game& game, AssistMarks& marks, AssistsShown shown) {
  const Assists& assists = game.Assists;
  if (shown == AssistsShown::Play) {
    const bool hint = assists.HintTile >= 0;
    if (assists.On || hint || assists.Cursor.Shown) MakeMarks(game, marks);
    if (assists.On) {
      for (int cell = 0; cell < kBoardCells; ++cell) {
        if (!CellShowsHome(game.Puzzle.Board, cell)) continue;
        // An arrival time of 0 means there is nothing to flash. A tile that came home at 10000 has
        // the cursor's frame while NowMs is at most 10399, and the home mark from 10400.
        const std::uint64_t arrived = assists.ArrivedMs[std::size_t(cell)];
        const bool flashing = arrived != 0 && assists.NowMs - arrived < kArrivalFlashMs;
        DrawMarkAt(game, flashing ? marks.CursorMark : marks.HomeMark, cell);
      }
    }
    if (hint) {
      DrawMarkAt(game, marks.HintMark, assists.HintTile);
      DrawMarkAt(game, marks.HintMark, assists.HintCell);
    }
    if (assists.Cursor.Shown) {
      DrawMarkAt(game, marks.CursorMark, CellIndex(assists.Cursor.At.x, assists.Cursor.At.y));
    }
  }
  if (assists.On && shown != AssistsShown::None)
    DrawInfoLine(game, marks, shown == AssistsShown::Completed);
}

platform::SpriteHandle MakeInfoSprite(const Game& game, const std::string& text) {
  const int layoutWidth = game.Layout.LayoutWidth;
  const platform::Font* font = AssetFont(game, BodyFont);
  const platform::TextSize size = TextSizeOf(font, text);
  if (size.width <= 0 || layoutWidth <= 0) return {};
  const int rise = platform::TextRise(*font, text);
  const int width = size.width + 2 * kInfoPadding;
  // With a text height of 40 and a rise of 4, the sprite is 56 high and the text starts at 4 + (56
  // - 44) / 2 = 10. With 60 and 8 it grows to 68 and the text starts at 8, so the accents still
  // fit above.
  const int height = std::max(kInfoHeight, rise + size.height);
  platform::SpriteHandle sprite = platform::SpriteCreate(width, height);
  if (!sprite) return sprite;
  platform::SpriteFillRect(*sprite, 0, 0, width, height, ButtonNavy);
  DrawText(*sprite, font, text, kInfoPadding, rise + (height - rise - size.height) / 2, White,
           ButtonNavy);
  // Multiplied before dividing, since layoutWidth / 3840 alone would be 0 in whole numbers below
  // 3840. A height of 56 at a layout width of 1920 shows as 28.
  platform::SpriteSetDisplaySize(*sprite, width * layoutWidth / 3840, height * layoutWidth / 3840);
  return sprite;
}

// The labels fill InfoLabels by position, so their order must match its fields. They are looked up
// at each call, so a change of language changes the text and DrawInfoLine makes its sprite again.
std::string InfoLineOf(const Game& game, const PictureCounters& now, const PictureResults& results,
                       const NewBests* bests) {
  const InfoLabels labels{ShownText(game, "tAssistsMOVES"), ShownText(game, "tAssistsTIME"),
                          ShownText(game, "tAssistsHINTS"), ShownText(game, "tAssistsBEST"),
                          ShownText(game, "tAssistsNEWBEST")};
  return InfoLineText(labels, now, results, bests);
}

void DrawBrowserAssists(const Game& game, AssistMarks& marks) {
  const Assists& assists = game.Assists;
  if (assists.BrowserSlot < 0 || assists.BrowserSlot >= kBrowserHitEntries) return;
  const BrowserHitEntry& e = game.Layout.BrowserHitTable[assists.BrowserSlot];
  const int width = e.Right - e.Left, height = e.Bottom - e.Top;
  if (width <= 0 || height <= 0) return;
  // Slots of equal size share one frame: moving the highlight between them changes only where it
  // is drawn.
  if (!marks.SlotMark || platform::SpriteWidth(*marks.SlotMark) != width ||
      platform::SpriteHeight(*marks.SlotMark) != height) {
    const int line = std::max(2, game.Layout.TileSize / 20);
    marks.SlotMark = platform::SpriteCreate(width, height);
    if (!marks.SlotMark) return;
    platform::SpriteFillRect(*marks.SlotMark, 0, 0, width, line, AccentOrange);
    platform::SpriteFillRect(*marks.SlotMark, 0, height - line, width, line, AccentOrange);
    platform::SpriteFillRect(*marks.SlotMark, 0, 0, line, height, AccentOrange);
    platform::SpriteFillRect(*marks.SlotMark, width - line, 0, line, height, AccentOrange);
    platform::ScreenPrepareSprite(*marks.SlotMark);
  }
  platform::ScreenDisplaySprite(*marks.SlotMark, e.Left, e.Top, platform::Blend::Alpha);
}
