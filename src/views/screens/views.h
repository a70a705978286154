// The views of the menus and dialogs: their button tables and panel places. Each screen's
// view builds and draws its own (screens/<screen>_view.h); screens/all_views.h builds them all.
#pragma once

#include "screens/button_table.h"
#include "screens/panels.h"
#include "screens/settings_view.h"
#include "screens/sprite_numbers.h"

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
  // The controls panel as it reads to a player at the keys or a controller (the mouse's is
  // ControlsPanelSprite).
  platform::SpriteHandle ControlsKeysPanel, ControlsPadPanel;

  // The browser's icons as shown now, each its normal or its active sprite.
  int HomeIcon = HomeIconSprite, LeftIcon = LeftIconSprite, RightIcon = RightIconSprite;
  // The browser's line when there is no set at all, held by handle, and its place.
  platform::SpriteHandle NoSetsLine;
  PanelPlace NoSetsPlace;
};
