/*
 * Turns this frame's key and controller presses into highlight moves and clicks. AssistsKeyboard
 * runs first: it notes which device was used last, calls the current screen's key handler and then
 * passes on the controller's Back presses. Handlers such as ButtonScreenKeys and ConfirmKeys do
 * not act on buttons themselves but go through ClickAtKeys, so a key press takes the same
 * LeftClick path as a click at that point.
 */
#include "assists/assists_keys.h"

#include <cstddef>

#include "assists/assists.h"
#include "flow/screen_flow.h"
#include "flow/screen_row.h"
#include "screens/button_table.h"
#include "shell/game.h"

namespace {

using platform::Key;

// A key or a controller's button pressed in this frame: the controls panel speaks of it.
void NoteInputSource(Assists& assists) {
  // One press is enough to settle the source, hence the break. Controllers are asked after the
  // keys, so they win when both were pressed in the same frame.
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

}  // namespace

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

// KeyClicking is true only while LeftClick runs, so code called from it can tell a click made by
// keys.
void ClickAtKeys(Game& game, int x, int y) {
  HoldHover(game);
  game.Assists.KeyClicking = true;
  LeftClick(game, x, y);
  game.Assists.KeyClicking = false;
}

// Each press is one step, so two presses in a frame move two entries. With 7 entries, Down from 7
// gives 7 % 7 + 1 = 1 and Up from 1 gives 7. A hover of 0, nothing highlighted, goes to 1 or to
// the last entry. If entry 5 is hidden, Down from 4 lands on 6.
int SteppedHover(const Game& game, int count, int hover, bool (*hidden)(const Game&, int)) {
  const auto isHidden = [&](int entry) { return hidden && hidden(game, entry); };
  for (int i = Presses(Key::Down); i > 0; --i) {
    hover = hover % count + 1;
    if (isHidden(hover)) hover = hover % count + 1;
  }
  for (int i = Presses(Key::Up); i > 0; --i) {
    hover = hover <= 1 ? count : hover - 1;
    if (isHidden(hover)) hover = hover <= 1 ? count : hover - 1;
  }
  return hover;
}

// Several presses in one frame still give one click. The range check must come before the lookup,
// since hover may be 0; Entries is indexed by the entry's number itself.
void EnterClicksEntry(Game& game, const ButtonTable& table, int hover) {
  const int presses = EnterPresses();
  if (presses == 0 || hover < 1 || hover > ButtonCount(table)) return;
  const ButtonEntry& entry = table.Entries[std::size_t(hover)];
  ClickAtKeys(game, (entry.Left + entry.Right) / 2, (entry.Top + entry.Bottom) / 2);
}

void ButtonScreenKeys(Game& game) {
  const Screen screen = game.ScreenState;
  if (!RowOf(screen).ButtonHover) return;
  ButtonTable& table = ButtonsOf(game.Views, screen);
  // A reference to the stored hover, so the assignment below changes the state of the screen.
  int& hover = HoverOf(game.Ui, screen);
  const int count = ButtonCount(table);
  if (count <= 0) return;
  const int moved = SteppedHover(game, count, hover, nullptr);
  if (moved != hover) {
    HoldHover(game);
    hover = moved;
    HighlightButton(table, moved);
  }
  // Comes after the move, so Down and Enter in the same frame click the entry just reached.
  EnterClicksEntry(game, table, moved);
}

void ConfirmKeys(Game& game) {
  const int presses = EnterPresses() + platform::KeyPresses(Key::Space) +
                      platform::PadPresses(platform::PadButton::Start);
  if (presses == 0) return;
  ClickAtKeys(game, game.ScreenWidth / 2, game.ScreenHeight / 2);
}

void AssistsKeyboard(Game& game) {
  Assists& assists = game.Assists;
  const platform::PointerPosition at = platform::Pointer();
  // Only a changed position counts as mouse use, so a resting pointer does not hide the board
  // cursor that the keys brought up. Noted before the keys, which therefore win when both happen
  // in one frame.
  if (at.x != assists.LastPointerX || at.y != assists.LastPointerY) {
    assists.Cursor.Shown = false;
    assists.LastPointerX = at.x;
    assists.LastPointerY = at.y;
    assists.LastInput = InputSource::Mouse;
  }
  NoteInputSource(assists);
  const ScreenRow& row = RowOf(game.ScreenState);
  if (!row.KeepsBrowserSlot) assists.BrowserSlot = -1;
  if (row.Keys) row.Keys(game);
  // The rest of this frame's presses were meant for the screen that is being reopened.
  if (game.ReopenRequested) return;
  for (int i = platform::PadPresses(platform::PadButton::Back); i > 0; --i) EscapeReleased(game);
}
