// To the flow, screens, puzzle and music engineers: each body below is yours to fill with the
// call into your code; the frame loop (src/shell/frame_loop.cpp) already calls them in the
// right phase and order. Until filled, a phase does nothing.
#include "flow/dispatch.h"

#include "assists/assists.h"
#include "assets/assets.h"
#include "flow/browser.h"
#include "flow/screen_flow.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "puzzle/board.h"
#include "puzzle/completion.h"
#include "puzzle/in_game_menu.h"
#include "puzzle/puzzle_start.h"
#include "screens/view_drawing.h"
#include "shell/game.h"
#include "shell/music.h"
#include "shell/shortcuts.h"

// The states of the running puzzle have drawing code of their own; any other state falls through
// to DrawView.
void DispatchDrawView(Game& game) {
  switch (game.ScreenState) {
    case Screen::BoardBuildIn: DrawBoardBuildIn(game); return;
    case Screen::Playing: DrawBoard(game); return;
    case Screen::InGameMenu: DrawInGameMenu(game); return;
    case Screen::LeaveDialog: DrawLeaveDialog(game); return;
    case Screen::Completed: DrawCompleted(game); return;
    case Screen::PicturePreview: DrawPicturePreview(game); return;
    default: DrawView(game); return;
  }
}
void DispatchDrawPointer(Game& game, int x, int y) {
  if (platform::Sprite* pointer = AssetSprite(game, PointerSprite))
    platform::ScreenDisplaySprite(*pointer, x, y, platform::Blend::Alpha);
}
// These steps run after the view is drawn, so what one of them changes is first seen in the next
// frame's drawing.
void DispatchAdvanceTimers(Game& game) {
  switch (game.ScreenState) {
    case Screen::BoardBuildIn: AdvanceBuildIn(game); return;
    case Screen::Playing: CommitSwap(game); return;
    case Screen::Completed: ConfettiStep(game); return;
    default: return;
  }
}
void DispatchFreeSplash(Game& game) { SetAssetSprite(game, SplashSprite, nullptr); }
void DispatchHover(Game& game, int x, int y) { UpdateHover(game, x, y); }
// A button seen down gives up the keys' hold before PolledMouse runs, because UpdateHover returns
// early while that hold lasts and the click would then act on the entry the keys had highlighted.
void DispatchPolledMouse(Game& game, int x, int y, const bool down[3]) {
  if (down[0] || down[1] || down[2]) ReleaseKeyHover(game);
  PolledMouse(game, x, y, down);
}
// The hold is released first for the same reason: LeftClick updates the hover before it clicks.
void DispatchLeftClick(Game& game, int x, int y) {
  ReleaseKeyHover(game);
  LeftClick(game, x, y);
}
void DispatchMiddleClick(Game& game) { MiddleClick(game); }
void DispatchRightClick(Game& game) { RightClick(game); }
void DispatchWheel(Game& game, int delta) { WheelTurn(game, delta); }
// The shortcuts go first, so AssistsKeyboard works on whatever ScreenState they left behind.
void DispatchKeyboard(Game& game) {
  HandleKeyboard(game);
  AssistsKeyboard(game);
}
// ScreenIsOpen is tested first, so the window kind is asked for only while a screen is open;
// without one the flag passed is false.
void DispatchMusicInactive(Game& game) {
  PauseMusicWhileInactive(game, platform::ScreenIsOpen() &&
                                    platform::ScreenKind() == platform::WindowKind::Fullscreen);
}
void DispatchMusicActiveAgain(Game& game) { ResumeMusicAfterInactive(game); }
void DispatchMusicResume(Game& game) { ResumeWindowMusic(game); }
void DispatchMusicPause(Game& game) { PauseWindowMusic(game); }
void DispatchResetBrowserIcons(Game& game) { BrowserResetIcons(game); }
void DispatchScatterConfetti(Game& game) { ScatterConfetti(game); }
