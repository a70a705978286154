/*
 * Keeps the play record of the current picture: swap history, move and time counters, hint and
 * arrival times. AssistsPictureStarted sets it up, AssistsSwapped and AssistsFrame advance it, and
 * leaving or completing the picture moves the counters into its kept results. These stay in memory
 * until StoreAllResults writes them to their files.
 */
#include "assists/assists_play.h"

#include <cstdint>
#include <string>

#include "assists/assists.h"
#include "assists/hint.h"
#include "flow/screen_row.h"
#include "puzzle/puzzle_set.h"
#include "shell/game.h"

namespace {

// Each reason not to write ends in a log entry, except SavingOff, which returns silently. An
// unreadable results file is left alone so that its contents are not overwritten.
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

// A hint is over once either of its cells changes; a tile that came home is marked.
void NoteArrivals(Game& game, int first, int second) {
  Assists& assists = game.Assists;
  // The hint's two cells are cleared together, as -1 in HintTile is what marks that no hint is
  // shown.
  for (int cell : {first, second}) {
    if (cell == assists.HintTile || cell == assists.HintCell)
      assists.HintTile = assists.HintCell = -1;
    if (CellShowsHome(game.Puzzle.Board, cell)) assists.ArrivedMs[std::size_t(cell)] = assists.NowMs;
  }
}

}  // namespace

// The counters must be set before the clock, which starts from their TimeMs. A continued picture
// takes up the counters AssistsPictureLeft stored; a new one, or one without results, starts from
// fresh ones.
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
  // The history holds each cell in one byte, so cell numbers must stay within 0 to 255.
  RecordSwap(game.Assists.History, SwapEntry{std::uint8_t(first), std::uint8_t(second)});
  ++game.Assists.Counters.Moves;
  NoteArrivals(game, first, second);
}

// Undo and redo are neither recorded nor counted as moves; recording them here would add an undo
// to the very history it walks through.
void AssistsExchangedAgain(Game& game, int first, int second) { NoteArrivals(game, first, second); }

void AssistsPictureLeft(Game& game) {
  PictureResults* results = CurrentPictureResults(game);
  if (!results) return;
  results->Current = CountersNow(game.Assists);
}

void AssistsPictureCompleted(Game& game) {
  game.Assists.HintTile = game.Assists.HintCell = -1;
  PictureResults* results = CurrentPictureResults(game);
  if (!results) return;
  // The final counters are fixed first, because EnterCompleted compares and enters these and not
  // the values from the start of the picture.
  game.Assists.Counters = CountersNow(game.Assists);
  game.Assists.LastBests = EnterCompleted(*results, game.Assists.Counters);
}

void StoreAllResults(Game& game) {
  // A set that is skipped or fails to write does not stop the ones after it.
  for (const KeptResults& kept : game.Assists.Results) StoreResults(game, kept);
}

void AssistsFrame(Game& game, bool active, std::uint64_t nowMs) {
  Assists& assists = game.Assists;
  // Set even on inactive frames, since NoteArrivals stamps arriving tiles with it. The hint also
  // runs out by this time, while the play clock is told whether the frame counts.
  assists.NowMs = nowMs;
  ClockFrame(assists.Clock, nowMs, active && RowOf(game.ScreenState).ClockRuns);
  if (assists.HintTile >= 0 && nowMs >= assists.HintUntilMs)
    assists.HintTile = assists.HintCell = -1;
}

