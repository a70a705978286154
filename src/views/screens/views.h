// The views of the menus and dialogs: their button tables and panel places. Each screen's
// view builds and draws its own (screens/<screen>_view.h); the flow builds them all, each by its
// screen's row (BuildAllViews, flow/screen_flow.h).
#pragma once

#include "screens/button_table.h"
#include "screens/panels.h"
#include "screens/settings_view.h"
#include "screens/sprite_numbers.h"
#include "shell/screen_state.h"

// A menu's or dialog's own view: its buttons and where its panel shows. The main menu's are
// 1 start, 2 settings, 3 help, 4 credits, 5 quit; help's and credits' 1 back; the quit dialog's
// 1 yes, 2 no (the leave dialog shows the same sprites over the game); the start dialog's
// 1 continue, 2 start a new, 3 back; the in-game menu's 1 resume, 2 restart, 3 quit; the
// settings screen's 1..5 rows, 6 OK, 7 Cancel.
struct ScreenView {
  ButtonTable Buttons;
  PanelPlace Panel;
};

struct Views {
  // By Screen; a screen without buttons or a panel leaves its own empty.
  ScreenView Screens[kScreenCount];
  SettingsRowSprites SettingsRows;

  // Under the picture's preview, over the build-in and the board.
  PanelPlace ControlsPanel;
  // The quit dialog over the game has a title of its own, so a panel of its own, made at run
  // time from the quit panel's template.
  platform::SpriteHandle LeavePanelSprite;
  // The controls panel as it reads to a player at the keys or a controller (the mouse's is
  // ControlsPanelSprite).
  platform::SpriteHandle ControlsKeysPanel, ControlsPadPanel;

  // The browser's icons as shown now, each its normal or its active sprite.
  int HomeIcon = HomeIconSprite, LeftIcon = LeftIconSprite, RightIcon = RightIconSprite;
  // The browser's line when there is no set at all, held by handle, and its place.
  platform::SpriteHandle NoSetsLine;
  PanelPlace NoSetsPlace;
};

inline ScreenView& ViewOf(Views& views, Screen screen) { return views.Screens[int(screen)]; }
inline const ScreenView& ViewOf(const Views& views, Screen screen) {
  return views.Screens[int(screen)];
}
inline ButtonTable& ButtonsOf(Views& views, Screen screen) {
  return views.Screens[int(screen)].Buttons;
}
inline const ButtonTable& ButtonsOf(const Views& views, Screen screen) {
  return views.Screens[int(screen)].Buttons;
}
inline PanelPlace& PanelOf(Views& views, Screen screen) { return views.Screens[int(screen)].Panel; }
inline const PanelPlace& PanelOf(const Views& views, Screen screen) {
  return views.Screens[int(screen)].Panel;
}
