// The views of the menus and dialogs: their button tables and panel places, the builders that
// render them from the current texts, the highlight functions and the draw pass of each screen.
#pragma once

#include "screens/button_table.h"
#include "screens/settings_view.h"
#include "screens/thumbnail_cache.h"

struct Game;

struct PanelPlace {
  int X = 0, Y = 0;
};

struct Views {
  ButtonTable MainMenu;  // 1 start, 2 settings, 3 help, 4 credits, 5 quit
  ButtonTable Help;      // 1 back
  ButtonTable Credits;   // 1 back
  ButtonTable Quit;      // over the menu: 1 yes, 2 no
  ButtonTable Leave;     // the same sprites over the game
  ButtonTable Start;     // 1 continue, 2 start a new, 3 back
  ButtonTable InGame;    // 1 resume, 2 restart, 3 quit
  ButtonTable Settings;  // 1..5 rows, 6 OK, 7 Cancel
  SettingsRowSprites SettingsRows;

  PanelPlace MainMenuPanel, HelpPanel, CreditsPanel, ControlsPanel, SettingsPanel;
  PanelPlace QuitPanel, LeavePanel, StartPanel, InGamePanel;
  // The quit dialog over the game has a title of its own, so a panel of its own, made at run
  // time from the quit panel's template.
  platform::SpriteHandle LeavePanelSprite;

  // The browser's icons as shown now: home 71/72, left 73/74, right 75/76.
  int HomeIcon = 71, LeftIcon = 73, RightIcon = 75;
  // The browser's line when there is no set at all, held by handle, and its place.
  platform::SpriteHandle NoSetsLine;
  PanelPlace NoSetsPlace;
  // The shown set's thumbnails and title bar, and those of a few sets around it.
  ThumbnailCache Thumbnails;
};

// Highlight functions: entry n (0: none) highlighted, every other entry normal.
void RedrawMainMenu(Game& game, int n);
void RedrawHelp(Game& game, int n);
void RedrawCredits(Game& game, int n);
void RedrawQuitDialog(Game& game, int n);
void RedrawLeaveDialog(Game& game, int n);
void RedrawStartDialog(Game& game, int n);
void RedrawInGameMenu(Game& game, int n);
