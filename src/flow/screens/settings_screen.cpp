#include "screens/settings_screen.h"

#include <utility>

#include "assists/assists_keys.h"
#include "display/resolution.h"
#include "display/screen_opening.h"
#include "flow/screen_flow.h"
#include "localisation/language.h"
#include "localisation/texts.h"
#include "screens/button_table.h"
#include "screens/settings_view.h"
#include "shell/game.h"
#include "shell/music.h"
#include "shell/settings_rows.h"

namespace {

// The row highlighted, the screen's hover number.
int& HoveredRow(Game& game) { return HoverOf(game.Ui, Screen::SettingsScreen); }

// The cursor walks the list from its first entry and ends on the last one when no Id matches.
int CursorOf(const Languages& languages, const std::string& id) {
  const int count = int(languages.LanguageList.size());
  for (int i = 0; i < count; ++i) {
    if (languages.LanguageList[std::size_t(i)].Id == id) return i;
  }
  return count > 0 ? count - 1 : 0;
}

// With no language there is nothing to step to: the copy's Language stays as it was, so
// Apply loads nothing. A cursor off the list steps onto its first entry forwards, its last
// backwards.
void StepLanguage(Game& game, int step) {
  Languages& languages = game.Languages;
  const int count = int(languages.LanguageList.size());
  if (count == 0) return;
  const int at = languages.LanguageIndex;
  int next = at + step;
  if (at < 0 || at >= count) next = step > 0 ? 0 : count - 1;
  else if (next >= count) next = 0;
  else if (next < 0) next = count - 1;
  languages.LanguageIndex = next;
  game.EditedSettings.Language = languages.LanguageList[std::size_t(next)].Id;
}

// The window size before `index` that fits, from the first round to the last.
int PreviousFittingResolution(int index, WindowRoom room) {
  int previous = ValidResolution(index);
  do previous = previous <= 0 ? kResolutionCount - 1 : previous - 1;
  while (!ResolutionFits(previous, room));
  return previous;
}

// A changed Resolution counts only when both modes are windowed; the copy started from the size
// the window opened at.
bool NeedsReopen(const Game& game) {
  const Settings& live = game.Settings;
  const Settings& copy = game.EditedSettings;
  if (copy.GameScreen != live.GameScreen) return true;
  return live.GameScreen == WindowedMode && copy.Resolution != OpenedResolution(game);
}

void SettingsClick(Game& game, int, int) {
  if (!IsSettingsEntry(HoveredRow(game))) return;
  PlayClickSound(game);
  SettingsRowClicked(game, HoveredRow(game));
}

void ClearSettingsHover(Game& game) {
  HoveredRow(game) = 0;
  ShowSettings(game, 0);
}

// A row hidden for the edited settings: the keys pass over it.
bool RowHidden(const Game& game, int row) { return SettingsEntryHidden(row, game.EditedSettings); }

// The rows as buttons: Up and Down move the highlight, Left and Right step the highlighted
// row's value back and on (as a click steps it on), Enter clicks it.
void SettingsKeys(Game& game) {
  using platform::Key;
  const ButtonTable& table = ButtonsOf(game.Views, Screen::SettingsScreen);
  const int count = ButtonCount(table);
  if (count <= 0) return;
  const int hover = SteppedHover(game, count, HoveredRow(game), RowHidden);
  if (hover != HoveredRow(game)) {
    HoldHover(game);
    HoveredRow(game) = hover;
    ShowSettings(game, hover);
  }
  for (const auto& [key, step] : {std::pair{Key::Left, -1}, std::pair{Key::Right, 1}}) {
    for (int i = Presses(key); i > 0; --i)
      if (SettingsRowStepped(game, hover, step)) PlayClickSound(game);
  }
  EnterClicksEntry(game, table, hover);
}

}  // namespace

void OpenSettingsScreen(Game& game) {
  game.Languages.LanguageIndex = CursorOf(game.Languages, game.Settings.Language);
  game.EditedSettings = game.Settings;
  // The row shows the size the window has: a saved one too large for this desktop is not offered.
  game.EditedSettings.Resolution = OpenedResolution(game);
  EnterScreen(game, Screen::SettingsScreen);  // no row highlighted
}

void SettingsUpdateHover(Game& game, int x, int y) {
  int row = FirstHit(ButtonsOf(game.Views, Screen::SettingsScreen), x, y);
  if (SettingsEntryHidden(row, game.EditedSettings)) row = 0;
  if (row == HoveredRow(game)) return;
  HoveredRow(game) = row;
  ShowSettings(game, row);
}

void SettingsRowClicked(Game& game, int row) {
  if (row == int(SettingsEntry::Ok)) ApplySettings(game);
  else if (row == int(SettingsEntry::Cancel)) CancelSettings(game);
  else SettingsRowStepped(game, row, 1);
}

bool SettingsRowStepped(Game& game, int row, int step) {
  Settings& copy = game.EditedSettings;
  // A hidden row is never hovered: it has nothing to step.
  if (!IsSettingsEntry(row) || SettingsEntryHidden(row, copy)) return false;
  const SettingsEntryRow& entry = SettingsEntryOf(row);
  switch (entry.Values) {
    case SettingsValues::Languages: StepLanguage(game, step); break;
    case SettingsValues::Fixed: StepValue(entry, copy, step); break;
    case SettingsValues::WindowSizes:
      copy.Resolution = step > 0 ? NextFittingResolution(copy.Resolution, DesktopRoom(game))
                                 : PreviousFittingResolution(copy.Resolution, DesktopRoom(game));
      break;
    case SettingsValues::None: return false;
  }
  ShowSettings(game, row);
  return true;
}

void ApplySettings(Game& game) {
  Settings& live = game.Settings;
  const Settings& copy = game.EditedSettings;
  ApplyMusicAndSounds(game, copy.Music, copy.Sounds);
  const bool reopen = NeedsReopen(game);
  game.ScreenReopened = reopen;
  if (copy.Language != live.Language) {
    live.Language = copy.Language;
    ApplyLanguage(game, live.Language);  // logged; a failure keeps the old texts
    if (!reopen) RebuildViewsForLanguage(game);
  }
  HoveredRow(game) = 0;
  if (!reopen) {
    ReturnToMainMenu(game);
    return;
  }
  // A size left as the window had it keeps the saved choice, which a larger desktop may fit.
  if (copy.Resolution != OpenedResolution(game)) live.Resolution = copy.Resolution;
  live.GameScreen = copy.GameScreen;
  game.ReopenRequested = true;  // the frame loop reopens the screen once this input is handled
}

void CancelSettings(Game& game) {
  HoveredRow(game) = 0;
  ReturnToMainMenu(game);
}

// Escape drops the edited copy, refilled on the way in.
const ScreenRow kSettingsScreenRow = {.Id = Screen::SettingsScreen,
                                      .Build = BuildSettingsView,
                                      .Draw = DrawSettingsScreen,
                                      .Hover = SettingsUpdateHover,
                                      .ClearHover = ClearSettingsHover,
                                      .LeftClick = SettingsClick,
                                      .Keys = SettingsKeys,
                                      .Escape = ReturnToMainMenu,
                                      .OwnsSoundKeys = true,
                                      .Music = kMenuMusic};
